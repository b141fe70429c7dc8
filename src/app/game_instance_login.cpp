// How the application object takes a login, asks a new player for a name and fills the player's stores before
// the manage scene.

#include <array>

#include "app/ads/advert_model.h"
#include "app/game_instance.h"
#include "data/localization/language_manager.h"
#include "data/player/player.h"
#include "localserver/shown_name.h"
#include "platform/core/node.h"
#include "platform/core/utf8.h"
#include "presentation/ui/ui_input_dialog.h"

namespace vornic {
namespace {

/// Requests one list and applies the answer, then calls `onLoaded`.
using ListLoader = void (*)(GameInstance::Action onLoaded, OnError onError);

// Turns a request method and the function that applies its answer into one plain function, so that
// requests with different result types fit the same table. The generic lambda takes whichever
// result type the request delivers.
template <auto Request, auto Apply>
void Load(GameInstance::Action onLoaded, OnError onError) {
  const auto onSuccess = [onLoaded = std::move(onLoaded)](const auto& result) {
    // The answer is applied first, because `onLoaded` may find the set complete and load the next
    // scene, which needs the stores filled.
    Apply(result);
    onLoaded();
  };
  (*GameInstance::GameService().*Request)(onSuccess, std::move(onError));
}

// An entry's position is also its bit in loadedPlayerLists. Adding a list means raising
// kPlayerListCount too, which the static_assert in GetAllPlayerData enforces.
constexpr auto kListLoaders = std::to_array<ListLoader>({
    Load<&BaseGameService::GetAuthList, GameInstance::OnGameServiceAuthListResult>,
    Load<&BaseGameService::GetCurrencyList, GameInstance::OnGameServiceCurrencyListResult>,
    Load<&BaseGameService::GetFormationList, GameInstance::OnGameServiceFormationListResult>,
    Load<&BaseGameService::GetItemList, GameInstance::OnGameServiceItemListResult>,
    Load<&BaseGameService::GetStaminaList, GameInstance::OnGameServiceStaminaListResult>,
    Load<&BaseGameService::GetAdvList, GameInstance::OnGameServiceAdvListResult>,
    Load<&BaseGameService::GetUnlockItemList, GameInstance::OnGameServiceUnlockItemListResult>,
    Load<&BaseGameService::GetClearStageList, GameInstance::OnGameServiceClearStageListResult>,
    Load<&BaseGameService::GetAvailableLootBoxList, GameInstance::OnGameServiceAvailableLootBoxListResult>,
    Load<&BaseGameService::GetAvailableFortuneWheelList, GameInstance::OnGameServiceAvailableFortuneWheelListResult>,
    Load<&BaseGameService::GetAvailableIapPackageList, GameInstance::OnGameServiceAvailableIapPackageListResult>,
    Load<&BaseGameService::GetAvailableInGamePackageList, GameInstance::OnGameServiceAvailableInGamePackageListResult>,
    Load<&BaseGameService::GetAvailableStageList, GameInstance::OnGameServiceAvailableStageListResult>,
});

}  // namespace

// The login form and the remembered login both arrive here. A player without a name goes to the
// prompt first and reaches GetAllPlayerData through OnSetProfileNameSuccess.
void GameInstance::OnGameServiceLogin(const PlayerResult& result) {
  if (!result.Success()) return;
  Player::SetCurrentPlayer(result.player);
  const auto player = Player::CurrentPlayer();
  if (!player)
    return OnGameServiceError(GameServiceErrorCode::UNKNOW, WeakCall(this, &GameInstance::OnGameServiceLogout));

  // Done ahead of the name prompt, so the login is remembered even if no name is ever given.
  if (isRememberLogin) BaseGameService::SetPrefsLogin(player->Id(), player->LoginToken());
  // A name refused for one account must not be offered to the next one that logs in.
  typedProfileName.clear();
  // A name made of spaces alone counts as missing.
  if (Utf8::Trim(player->ProfileName()).empty()) return SetProfileName();
  GetAllPlayerData(LoadAllPlayerDataState::GoToManageScene);
}

void GameInstance::OnGameServiceLogout() {
  // If 12 of 13 lists were in, a late thirteenth answer now sets a single bit and cannot start the
  // scene load.
  loadedPlayerLists.reset();
  LoadLoginScene();
}

void GameInstance::SetProfileName() {
  ShowProfileNameInputDialog(WeakCall(this, &GameInstance::OnSetProfileNameSuccess),
                             RetryStepOnError(WeakCall(this, &GameInstance::SetProfileName)));
}

void GameInstance::ShowProfileNameInputDialog(OnSuccess<PlayerResult> onSuccess, OnError onError) {
  // ShowInputDialog would return quietly on an empty handle, but the lines after it use the dialog
  // directly. In that case neither callback runs.
  if (!IsSet(inputDialog, "Input Dialog")) return;
  ShowInputDialog(LanguageManager::GetText(GameText::TITLE_PROFILE_NAME_DIALOG),
                  LanguageManager::GetText(GameText::CONTENT_PROFILE_NAME_DIALOG),
                  [self = Handle<GameInstance>(this), dialog = inputDialog, onSuccess = std::move(onSuccess),
                   onError = std::move(onError)] {
                    const std::string name = dialog->InputContent();
                    // Stored before the request, since a back end may refuse the name inside the
                    // call and the retry then reads this field.
                    if (self) self->typedProfileName = name;
                    GameService()->SetProfileName(name, onSuccess, onError);
                  });
  // These settings must follow ShowInputDialog, which resets the input properties and shows the
  // cancel object again.
  inputDialog->SetInputContent(typedProfileName);
  inputDialog->SetInputPlaceHolder(LanguageManager::GetText(GameText::PLACE_HOLDER_PROFILE_NAME));
  inputDialog->SetInputCharacterLimit(kMostNameCharacters);
  // Behind this prompt there is nothing left to press.
  SetActive(inputCancelObject, false);
}

void GameInstance::OnSetProfileNameSuccess(const PlayerResult& result) {
  OnGameServiceSetProfileNameResult(result);
  GetAllPlayerData(LoadAllPlayerDataState::GoToManageScene);
}

void GameInstance::GetAllPlayerData(LoadAllPlayerDataState state) {
  static_assert(kListLoaders.size() == kPlayerListCount);
  loadAllPlayerDataState = state;
  AdvertModel::Ist().Init();
  // All at once and first: a local back end answers inside each request.
  loadedPlayerLists.reset();
  // When answers come inside the requests, ValidatePlayerData runs after each one: the first 12
  // calls find a bit missing and return, and the thirteenth loads the scene. Bits left from an
  // earlier load would let it through too soon.
  for (size_t index = 0; index < kPlayerListCount; ++index) LoadPlayerList(index);
}

void GameInstance::LoadPlayerList(size_t index) {
  loadedPlayerLists.reset(index);
  const auto onLoaded = [index](GameInstance& self) {
    self.loadedPlayerLists.set(index);
    self.ValidatePlayerData();
  };
  // A retry repeats just the list that failed. If index 3 fails, the other 12 keep their bits and
  // the scene waits for that one.
  const auto retry = [index](GameInstance& self) { self.LoadPlayerList(index); };
  kListLoaders[index](WeakCall(this, onLoaded), RetryStepOnError(WeakCall(this, retry)));
}

void GameInstance::ValidatePlayerData() {
  if (!loadedPlayerLists.all()) return;
  SetupPurchasing();
  LoadSceneIfNotLoaded(loadAllPlayerDataState == LoadAllPlayerDataState::GoToBattleScene ? battleScene : manageScene);
}

}  // namespace vornic
