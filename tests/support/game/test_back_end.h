#pragma once

namespace vornic {

class BaseGameService;
class ServiceScript;

enum class LocalBackEnd { SQLite, DocumentDb };

/// Before the game starts: has it play on the real back end, with cheap password digests and behind a script.
void UseTestBackEnd(LocalBackEnd backEnd);
/// Throws for any other back end.
ServiceScript& ScriptOf(BaseGameService& service);

}  // namespace vornic
