/*
 * Checks the item card, the item list and its filter on shipped templates, with records from the
 * player's item store. The fixture puts the widgets on a stage over the home screen, and a test
 * feeds them records by SetData or SetListItems, then taps or runs frames and reads texts,
 * pictures and visible nodes. The store and UIGlobalData are reached through static calls, so what
 * one step leaves there is seen by the next.
 */
#include "data/item.h"
#include "data/player/player.h"
#include "data/skill.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/card_stage.h"
#include "screens/items/base_ui_formation_manager.h"
#include "screens/items/ui_global_data.h"
#include "screens/items/ui_item_list.h"
#include "screens/items/ui_item_list_filter.h"
#include "screens/widgets/display_records.h"

namespace vornic {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Lets a test say which formation is being edited, without the screen that would normally choose
// it.
class FixedFormation : public BaseUIFormationManager {
 public:
  std::string formation;
  std::string SelectedFormationName() const override { return formation; }
};

class ItemCard : public CardStage {
 protected:
  // Returns the first stored record with that data id, whoever owns it, and throws if there is
  // none. It is the stored record itself, so tests change the store through it.
  static PlayerItem::Ptr Own(const std::string& dataId) {
    return PlayerItem::FindAll([&](const PlayerItem& item) { return item.dataId == dataId; }).at(0);
  }

  /// Replaces the store by one record of each item, with the data id as its id.
  static void Keep(const std::vector<std::string>& dataIds) {
    PlayerItem::ClearData();
    for (const std::string& dataId : dataIds) {
      const auto item = ItemToShow(dataId, 1);
      // Ids equal to the data ids make the rows and expectations readable. They also cut the link
      // to teams, which know the former ids.
      item->id = dataId;
      item->playerId = Player::CurrentPlayerId();
      PlayerItem::SetData(item);
    }
  }

  Text& AddText() { return Template<Text>(Content::FindTemplate("widgets/label")).Instantiate(stage); }
  std::string PictureOf(const std::string& path) { return game.Get<Image>(path).GetPicture().Name(); }
};

TEST_F(ItemCard, ShowsAHeroAndKeepsNothingOfItForTheNextItem) {
  for (const char* id : {"sorrel", "vesper", "dawn_blade", "tide_plate", "tome_large"}) game.GrantItem(id, 1, 500);
  auto& list = Place<UIItemList>("item_list");
  auto& card = Place<UIItem>("item_detail");
  RectTransform::Of(card.GetNode())->SetSize({560, 680});
  list.selectionMode = UIDataItemSelectionMode::Toggle;
  // The card listens to the list, so a tap on a row is all that is needed to fill it.
  list.eventSelect.AddListener(&card, &UIDataItem::CopyDataFromUI);
  list.SetListItems(UIItemListFilter::OwnItems());

  game.Tap("item_list/" + Own("sorrel")->id);
  EXPECT_EQ(game.TextOf("item_detail/title"), "Sorrel");
  EXPECT_EQ(PictureOf("item_detail/element"), "icons/ember");
  EXPECT_EQ(game.TextOf("item_detail/hp/value"), LanguageManager::FormatNumber(Own("sorrel")->Attributes().hp));
  EXPECT_FALSE(game.IsShown("item_detail/hpRate"));
  EXPECT_TRUE(game.IsShown("item_detail/model/sorrel"));
  game.CheckScreen("card_hero");

  const BaseSkill* skill = Own("sorrel")->CharacterData()->skills.at(0);
  game.Tap("item_detail/skills/" + skill->Id());
  EXPECT_EQ(game.TextOf("messageDialog/content"), skill->Description());
  // The message has to be closed before the list can be tapped again.
  game.Tap("messageDialog/ok");

  card.textAmount = &AddText();
  game.Tap("item_list/" + Own("timber")->id);
  // The timber stack shows its amount and its maximum. The unknown item further down shows a bare
  // 7, as it has no game data to take a maximum from.
  EXPECT_EQ(GetText(card.textAmount), "5/999");
  EXPECT_EQ(PictureOf("item_detail/picture"), "items/timber");
  // The hero's element, model and sections must go when the same card shows a material.
  EXPECT_EQ(PictureOf("item_detail/element"), "");
  EXPECT_THAT(game.Find("item_detail/model").Children(), IsEmpty());
  for (const std::string part : {"elementTitle", "level", "skills", "attributes"})
    EXPECT_FALSE(game.IsShown("item_detail/" + part)) << part;
  game.CheckScreen("card_material");

  card.SetData(ItemToShow("no_such_item", 7));
  EXPECT_EQ(GetText(card.textAmount), "7");
  EXPECT_EQ(game.TextOf("item_detail/title"), "");
}

TEST_F(ItemCard, SelectsAtMostItsStackAndForgetsItOnARedraw) {
  auto& tile = Place<UIItem>("item_tile");
  tile.SetSelectedAmount(10);
  // Without a record there is nothing to select from, so the amount of 10 comes to nothing.
  EXPECT_FALSE(tile.Selected());

  tile.SetData(ItemToShow("timber", 7));
  // The first tuple fixes the type that the other braces are read as. In the last case 10 is cut
  // to the stack of 7, and a selection above the required 5 is still written in full, as 7/5.
  for (const auto& [selected, required, text] : {std::tuple{0, 0, ""}, {3, 0, "3"}, {0, 5, "0/5"}, {10, 5, "7/5"}}) {
    tile.SetSelectedAmount(selected);
    tile.SetRequiredAmount(required);
    EXPECT_EQ(GetText(tile.textSelectedAmount), text);
  }
  // A redraw drops both the selected and the required amount, so a caller has to set them again
  // after it.
  tile.ForceUpdate();
  EXPECT_FALSE(tile.Selected());
  EXPECT_EQ(tile.RequiredAmount(), 0);
}

TEST_F(ItemCard, ShowsAtMostOneTeamMark) {
  auto& tile = Place<UIItem>("item_tile");
  auto& editor = Node::Create("editor").AddComponent<FixedFormation>();
  tile.uiFormationManager = &editor;
  tile.SetData(Own("pip"));
  // Runs frames before reading, because the marks follow the formation and the flag without a call
  // to the tile.
  const auto marks = [&] {
    game.RunFrames();
    return std::pair(game.IsShown("item_tile/inTeam"), game.IsShown("item_tile/inSelectedTeam"));
  };

  // No formation is chosen yet, so the hero only counts as being in some team.
  EXPECT_EQ(marks(), std::pair(true, false));
  // Relies on the hero being in at least one formation, as at(0) throws otherwise. The mark for
  // the chosen team then replaces the general one.
  editor.formation = Own("pip")->InTeamFormations().at(0)->dataId;
  EXPECT_EQ(marks(), std::pair(false, true));
  tile.notShowInTeamStatus = true;
  EXPECT_EQ(marks(), std::pair(false, false));
}

TEST_F(ItemCard, WritesTheChosenStatistic) {
  using enum UIItem::DisplayStats;
  auto& tile = Place<UIItem>("item_tile");
  tile.textDisplayStats = &AddText();
  const auto sword = ItemToShow("wooden_sword", 1);
  // Designated initializers must keep the order in which the fields are declared. The reduction of
  // 3 is written as a plain number, while 0.25 and 2 become 25% and 200%.
  sword->randomedAttributes = {.pDmgReductionRate = 3, .critChance = 0.25F, .counterDamageRate = 2};
  tile.SetData(sword);
  for (const auto& [stat, text] : {std::pair{Level, "Level 1"},
                                   {AttributeHp, "HP 0"},
                                   {AttributeCritChance, "Critical Chance 25%"},
                                   {AttributePDmgReductionRate, "P.Dmg Reduction 3"},
                                   {AttributeCounterDamageRate, "Counter Damage 200%"},
                                   {Hidden, ""}}) {
    tile.displayStats = stat;
    game.RunFrames();
    EXPECT_EQ(GetText(tile.textDisplayStats), text);
  }
}

TEST_F(ItemCard, BrowsesThePlayersItemsOfOneKind) {
  Keep({"pip", "timber", "tinder", "vesper", "marlo", "wooden_sword"});
  // Leaves three heroes to the player: pip, tinder and marlo, in this order.
  Own("vesper")->playerId = "opponent";
  auto& card = Place<UIItem>("item_tile");
  // Stepping back from the first hero wraps to the last, while stepping on from the last leaves
  // marlo selected. The timber is the only one of its kind and so is its own neighbour.
  for (const auto& [shown, previous, next] : {std::tuple{"pip", "marlo", "tinder"},
                                              {"tinder", "pip", "marlo"},
                                              {"marlo", "tinder", "marlo"},
                                              {"vesper", "marlo", "marlo"},
                                              {"timber", "timber", "timber"}}) {
    card.SetData(Own(shown));
    EXPECT_EQ(card.GetPreviousItem(), Own(previous)) << shown;
    card.OnClickNextItem();
    EXPECT_EQ(UIGlobalData::SelectedItem(), Own(next)) << shown;
  }
}

TEST_F(ItemCard, HandsItsItemToTheNextScreenOncePerTap) {
  auto& card = Place<UIItem>("item_tile");
  // The button is assigned before the first SetData, so both records below are set with it in
  // place.
  card.buttonSell = &Template<Button>(Content::FindTemplate("widgets/button")).Instantiate(stage);
  card.buttonSell->GetNode().SetName("sellThis");
  int opened = 0;
  card.eventSelectSellItem.AddListener(nullptr, [&] { ++opened; });

  card.SetData(Own("pip"));
  EXPECT_FALSE(game.CanTap("sellThis")) << "a hero in a team";
  card.SetData(Own("timber"));
  game.Tap("sellThis");
  // The card was given two records before the tap. Had each of them added its own handler to the
  // button, the screen would open twice.
  EXPECT_EQ(opened, 1);
  EXPECT_THAT(UIGlobalData::SelectingItemIds, ElementsAre(Own("timber")->id));
}

TEST_F(ItemCard, ListNoticesANarrowedAmountOnlyWhenForced) {
  auto& list = Place<UIItemList>("item_list");
  list.selectionMode = UIDataItemSelectionMode::MultipleToggle;
  const auto timber = Own("timber");
  list.SetListItems({Own("pip"), timber, timber, ItemToShow("hide", 1), nullptr});
  // Only pip and one timber get a row: the repeated record, the null and the record made by
  // ItemToShow add none.
  EXPECT_EQ(list.RowCount(), 2);

  game.Tap("item_list/" + timber->id);
  EXPECT_EQ(list.GetSelectedItemIdAmountPair().At(timber->id), 5);
  // Narrowing the amount does not mark the list's cached selection as outdated, so the plain call
  // still gives 5 and only the forced one gives 2.
  list.GetListItem(timber->id)->SetSelectedAmount(2);
  EXPECT_EQ(list.GetSelectedItemIdAmountPair().At(timber->id), 5);
  EXPECT_EQ(list.GetSelectedItemAmountPair(true).At(timber), 2);
  EXPECT_THAT(list.GetSelectedDataList("timber"), ElementsAre(timber));
  // The hero has a row but is not selected, and the question is about the selection.
  EXPECT_FALSE(list.ContainsItemWithDataId("pip"));
}

TEST_F(ItemCard, FilterListsOnlyThePlayersOwnMatchingItems) {
  const auto pip = Own("pip");
  // The game data no longer has the last one.
  Keep({"nettle", "vesper", "wooden_sword", "iron_sword", "timber", "tome_small", "no_such_item"});
  // Puts the original record back, because its id is the one the team knows. The new nettle is in
  // no team, which gives the second case its difference.
  PlayerItem::SetData(pip);
  Own("vesper")->playerId = "opponent";
  // Being worn is told by the record's own fields, which name the wearer and the position.
  Own("iron_sword")->equipItemId = "nettle";
  Own("iron_sword")->equipPosition = "weapon";

  // An item without game data is listed among the materials, but a category excludes it. The
  // opponent's vesper appears nowhere.
  const std::pair<UIItemListFilterSetting, std::string> cases[] = {
      {{.showCharacter = true}, "nettle pip "},
      {{.showCharacter = true, .dontShowInTeamCharacter = true}, "nettle "},
      {{.showEquipment = true}, "wooden_sword iron_sword "},
      {{.showEquipment = true, .dontShowEquippedEquipment = true}, "wooden_sword "},
      {{.showMaterial = true}, "timber tome_small no_such_item "},
      {{.showEquipment = true, .showMaterial = true, .category = Own("timber")->ItemData()->category}, "timber "}};
  for (const auto& [setting, expected] : cases) {
    std::string listed;
    for (const auto& item : UIItemListFilter::OwnItems(setting)) listed += item->dataId + " ";
    EXPECT_EQ(listed, expected);
  }
}

}  // namespace
}  // namespace vornic
