#pragma once

namespace vornic {

/// Makes every screen and widget of the game known to scene files.
void RegisterScreenTypes();

// Each of these stands in the types.cpp of its folder.
void RegisterWidgetTypes();
void RegisterItemScreenTypes();
void RegisterEntryScreenTypes();
void RegisterShopScreenTypes();
void RegisterRewardScreenTypes();
void RegisterDecorationScreenTypes();
void RegisterSocialScreenTypes();

}  // namespace vornic
