/*
 * Searches the shipped content for gaps that would not stop the game from starting: untranslated
 * texts, characters without a glyph, blank pictures, unused sounds, unlisted records, unreachable
 * stages and numbers that make a rule pointless. The fixture starts a game so that Content,
 * LanguageManager and the database are filled. The tests then walk all records of a type, or scan
 * the files themselves with the helpers here, which pick out quoted keys, placeholders and names.
 * Failures carry the name of the record or file.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "data/animation_data.h"
#include "data/boss_stage.h"
#include "data/environment_data.h"
#include "data/game_database.h"
#include "data/game_globals.h"
#include "data/item.h"
#include "data/item_craft_formula.h"
#include "data/localization/language_manager.h"
#include "data/shop.h"
#include "data/skill.h"
#include "data/stage.h"
#include "platform/content/content.h"
#include "platform/core/build_info.h"
#include "platform/core/files.h"
#include "platform/core/utf8.h"
#include "platform/render/font.h"
#include "platform/render/rasterizer.h"
#include "support/game/play_test.h"

namespace vornic {
namespace {

namespace fs = std::filesystem;

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

/// The language of a record's plain title and description.
constexpr char kAuthoredLanguage[] = "ENG";

/// Starting the game has already refused any picture, sound, template or record that is named but does not exist.
/// These tests look for what was never named.
class ShippedContent : public testing::Test {
 protected:
  // Must stay above database: members are made in the order they are declared, and starting the
  // game is what fills the globals from which the reference is taken.
  Game game;
  const GameDatabase& database = *GameGlobals::GameDatabase();
};

// Looks through subfolders too. Extensions are compared with their dot and by exact case, and a
// folder that does not exist throws, which fails the test.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::set<fs::path>& extensions) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (extensions.contains(entry.path().extension())) files.push_back(entry.path());
  }
  return files;
}

/// Every file that can put a text on the screen.
std::vector<fs::path> FilesWithTexts() {
  // Texts are also named in the program's own sources, so these tests need the source tree as well
  // as the content folder.
  auto files = FilesIn(Content::Folder(), {".xml", ".json"});
  std::ranges::copy(FilesIn(fs::path(BuildInfo::SourceDir()) / "src", {".h", ".cpp"}), std::back_inserter(files));
  return files;
}

// Finds keys by their opening quote and prefix and reads on to the first character that a key
// cannot contain. With "TEXT_GOLD" at position 0, quote is 0 and end is 10, so the nine characters
// from 1 on are kept. A key in the middle of a longer string is passed over, because no quote
// stands directly before it.
std::set<std::string> QuotedTextKeys(const std::string& text) {
  std::set<std::string> keys;
  for (const char* opening : {"\"TEXT_", "\"ERROR_", "\"FORMAT_", "\"VALUE_"}) {
    for (size_t quote = text.find(opening); quote != std::string::npos; quote = text.find(opening, quote + 1)) {
      const size_t end = text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", quote + 1);
      // What ends in an underscore is a prefix.
      if (text[end] == '"' && text[end - 1] != '_') keys.insert(text.substr(quote + 1, end - quote - 1));
    }
  }
  return keys;
}

// Each entry runs from the opening brace up to, but without, the closing one: "{0} of {1}" gives
// "{0" and "{1". A multiset ignores the order, which a translation may change, but still counts
// how often a placeholder occurs. Anything after the number, such as a format, is part of the
// entry and must match too.
std::multiset<std::string> Placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    found.insert(text.substr(open, text.find('}', open) - open));
  }
  return found;
}

// An entry with an empty value counts as no translation.
bool IsTranslated(const std::vector<LanguageData>& translations, const std::string& language) {
  return std::ranges::any_of(translations,
                             [&](const auto& text) { return text.key == language && !text.value.empty(); });
}

// Compares the records themselves and not just their ids. If two records share an id, the table
// can give back only one of them, and the other fails here.
template <class Record, class Base>
void ExpectAllIn(const DataTable<Base>& table) {
  for (const Record* record : Content::AllAssets<Record>()) {
    EXPECT_TRUE(table.Get(record->Id()) == record) << record->name << " is not listed in the database";
  }
}

TEST_F(ShippedContent, EveryLanguageHasEveryTextThatIsUsed) {
  const auto& languages = LanguageManager::Languages();
  ASSERT_GE(languages.size(), 2U);
  const TextTable& authored = *languages.Get(kAuthoredLanguage);
  // Keys come from two sides: those the authored language defines, used or not, and those quoted
  // in a file. The second side catches a key that is used but was never written in any language.
  std::set<std::string> keys;
  for (const auto& [key, text] : authored) keys.insert(key);
  for (const fs::path& file : FilesWithTexts()) keys.merge(QuotedTextKeys(*Files::Read(file)));

  // The authored language goes through the loop as well. Its placeholders trivially match
  // themselves, but the check for an empty text is what reports a quoted key it does not have.
  for (const auto& [language, texts] : languages) {
    for (const std::string& key : keys) {
      EXPECT_THAT(texts->Get(key), Not(IsEmpty())) << language << " lacks " << key;
      EXPECT_EQ(Placeholders(texts->Get(key)), Placeholders(authored.Get(key))) << language << ": " << key;
    }
  }
}

TEST_F(ShippedContent, EveryRecordHasAPictureAndItsTextsInEveryLanguage) {
  for (const BaseGameData* record : Content::AllAssets<BaseGameData>()) {
    SCOPED_TRACE(record->name);
    EXPECT_TRUE(record->icon);
    EXPECT_THAT(record->title, Not(IsEmpty()));
    for (const auto& [language, texts] : LanguageManager::Languages()) {
      if (language == kAuthoredLanguage) continue;
      EXPECT_TRUE(IsTranslated(record->titles, language)) << language;
      // Holds in both directions: a record with a description needs it translated, and a record
      // without one must not have a translation left over.
      EXPECT_EQ(IsTranslated(record->descriptions, language), !record->description.empty()) << language;
    }
  }
}

TEST_F(ShippedContent, EveryCharacterOfEveryTextHasAGlyph) {
  const Font font;
  // Proves that HasGlyph can answer no. If it said yes to everything, the loop below would pass
  // whatever the files contain.
  ASSERT_FALSE(font.HasGlyph(U'\U0001F409'));
  for (const fs::path& file : FilesWithTexts()) {
    // Whole files are decoded, so comments and markup need glyphs too. Characters below 0x7F are
    // left out, among them line breaks and tabs, which have nothing to draw.
    std::u32string missing = Utf8::Decode(*Files::Read(file));
    std::erase_if(missing, [&](char32_t character) { return character < 0x7F || font.HasGlyph(character); });
    // Comparing with an empty string, and not just testing for one, makes a failure print the
    // missing characters.
    EXPECT_EQ(Utf8::Encode(missing), "") << file;
  }
}

TEST_F(ShippedContent, EveryPictureDrawsSomething) {
  const fs::path art = fs::path(Content::Folder()) / "art";
  for (const fs::path& file : FilesIn(art, {".svg"})) {
    // A picture goes by its path below art without the extension, so art/ui/coin.svg would be
    // ui/coin.
    const Picture picture = Content::FindPicture(file.lexically_relative(art).replace_extension().string());
    const PixelImage image = RasterizePicture(picture, 16, 16);
    EXPECT_TRUE(std::ranges::any_of(image.Pixels(), [](Pixel pixel) { return pixel != 0; })) << file;
  }
}

/// What the content names: each word of an attribute in a scene or template, and each whole string of the data.
std::set<std::string> NamesInContent() {
  std::set<std::string> names;
  for (const fs::path& file : FilesIn(Content::Folder(), {".xml", ".json"})) {
    const std::string text = *Files::Read(file);
    const bool isXml = file.extension() == ".xml";
    // Quotes are taken in pairs. After a value, open moves to its closing quote and the search
    // goes on behind it, so the text between two values is never read as a value.
    for (size_t open = text.find('"'); open != std::string::npos; open = text.find('"', open + 1)) {
      const size_t close = text.find('"', open + 1);
      if (close == std::string::npos) break;
      std::istringstream value(text.substr(open + 1, close - open - 1));
      if (isXml) {
        // In XML, a="x y" yields the names x and y, since one attribute may list several. In JSON
        // the same string stays one name, and property names are collected along with the values.
        for (std::string word; value >> word;) names.insert(word);
      } else {
        names.insert(value.str());
      }
      open = close;
    }
  }
  return names;
}

TEST_F(ShippedContent, EverySoundIsPlayedSomewhere) {
  const std::set<std::string> names = NamesInContent();
  const fs::path audio = fs::path(Content::Folder()) / "audio";
  for (const fs::path& file : FilesIn(audio, {".wav", ".ogg"})) {
    // A sound passes when its path below audio, without the extension, is one of the names. Sounds
    // named in C++ code alone do not count, because only the content files were read.
    EXPECT_TRUE(names.contains(file.lexically_relative(audio).replace_extension().string())) << file;
  }
}

TEST_F(ShippedContent, TheDatabaseListsEveryRecordAndEveryStageCanBeReached) {
  ExpectAllIn<BaseItem>(database.Items);
  ExpectAllIn<Stage>(database.Stages);
  ExpectAllIn<RaidBossStage>(database.RaidBossStages);
  ExpectAllIn<ClanBossStage>(database.ClanBossStages);
  ExpectAllIn<Achievement>(database.Achievements);
  ExpectAllIn<ItemCraftFormula>(database.ItemCrafts);
  ExpectAllIn<LootBox>(database.LootBoxes);
  ExpectAllIn<InGamePackage>(database.InGamePackages);
  ExpectAllIn<IapPackage>(database.IapPackages);
  EXPECT_NO_THROW(database.ToJson());

  // Collects the stages that can be opened, starting from those open at the beginning. The list
  // grows while it is walked: if A opens B and C, and B opens C again, it ends as A, B, C. Walking
  // by index matters, as push_back may move the elements, and the count keeps stages that open
  // each other from going round for ever.
  std::vector<const BaseStage*> reached = database.unlockStages;
  for (size_t i = 0; i < reached.size(); ++i) {
    for (const BaseStage* next : reached[i]->unlockStages) {
      if (std::ranges::count(reached, next) == 0) reached.push_back(next);
    }
  }
  for (const BaseStage* stage : database.stages) EXPECT_THAT(reached, Contains(stage)) << stage->name;
  // A stage with opening times stands aside: the chapters follow the first of each list, and it opens nothing.
  for (const BaseStage* stage : reached) {
    if (!stage->unlockStages.empty()) {
      EXPECT_THAT(stage->unlockStages.front()->availabilities, IsEmpty()) << stage->name;
    }
    if (!stage->availabilities.empty()) {
      EXPECT_THAT(stage->unlockStages, IsEmpty()) << stage->name;
    }
  }
  EXPECT_THAT(database.unlockStages.front()->availabilities, IsEmpty()) << database.unlockStages.front()->name;

  // Storage compares ids without regard to case.
  std::set<std::string> ids;
  // insert reports false for an id already in the set, so two ids that differ only in case, such
  // as Sword and sword, fail at the second.
  for (const auto& [id, item] : database.Items) EXPECT_TRUE(ids.insert(Utf8::FoldCase(id)).second) << id;
}

TEST_F(ShippedContent, EverythingInABattleHasALook) {
  for (const CharacterItem* character : Content::AllAssets<CharacterItem>()) {
    EXPECT_TRUE(character->model && character->elemental && !character->attackAnimations.empty()) << character->name;
  }
  for (const auto* attack : Content::AllAssets<AttackAnimationData>()) {
    EXPECT_TRUE(attack->animationClip && attack->damage) << attack->name;
  }
  for (const Stage* stage : Content::AllAssets<Stage>()) EXPECT_TRUE(stage->environment) << stage->name;
  for (const auto* scenery : Content::AllAssets<EnvironmentData>()) {
    EXPECT_THAT(scenery->environmentObjects, Not(IsEmpty())) << scenery->name;
  }
}

// Each of these fields has a default with which a skill silently does nothing.
TEST_F(ShippedContent, EverySkillTakesEffect) {
  for (const Skill* skill : Content::AllAssets<Skill>()) {
    SCOPED_TRACE(skill->name);
    EXPECT_FALSE(skill->attacks.empty() && skill->buffs.empty());
    for (const SkillAttack& attack : skill->attacks) {
      // Damage is meant for the other side, so a skill that carries any attack has to be aimed at
      // an enemy, even if it has buffs as well.
      EXPECT_EQ(skill->usageScope, SkillUsageScope::Enemy);
      EXPECT_TRUE(attack.attackAnimation);
      EXPECT_GE(attack.attackDamage.hitCount, 1);
    }
    for (const SkillBuff& buff : skill->buffs) {
      EXPECT_GT(buff.applyChance, 0);
      EXPECT_TRUE(buff.icon || skill->isPassive);
      EXPECT_TRUE(!buff.isStun || buff.applyTurns >= 2) << "A stun of one turn ends before it costs a turn";
    }
  }
}

// A hero or an equipment among the materials would be used up with its level, its gear and its place in a team.
TEST_F(ShippedContent, EvolutionsAndRecipesAskOnlyForPlainMaterials) {
  const auto expectPlain = [](const std::vector<ItemAmount>& materials, const std::string& asker) {
    for (const ItemAmount& material : materials) {
      // dynamic_cast gives null for an item that is not a BaseActorItem, so null is the wanted
      // answer.
      EXPECT_EQ(dynamic_cast<const BaseActorItem*>(material.item), nullptr)
          << asker << " asks for " << material.item->name;
    }
  };
  for (const BaseActorItem* item : Content::AllAssets<BaseActorItem>()) {
    expectPlain(item->GetSpecificItemEvolve()->requiredMaterials, item->name);
  }
  for (const ItemCraftFormula* recipe : Content::AllAssets<ItemCraftFormula>())
    expectPlain(recipe->materials, recipe->name);
}

/// The names of an enumeration's values that none of the used ones is.
template <class Enum>
std::vector<std::string> Unused(const std::set<Enum>& used) {
  std::vector<std::string> unused;
  // EnumNames lists the names separated by spaces, and the counter gives the first one value 0,
  // the next 1 and so on. This holds only for enumerations numbered from 0 without gaps. For the
  // names A B C with 0 and 2 used, the result is B.
  std::istringstream names(EnumNames(Enum{}));
  int value = 0;
  for (std::string name; names >> name; ++value) {
    if (!used.contains(static_cast<Enum>(value))) unused.push_back(name);
  }
  return unused;
}

// So that every way a skill can work is seen, and kept working, in the shipped game.
TEST_F(ShippedContent, TheSkillsUseEveryScopeAndEveryKindOfEffect) {
  std::set<SkillUsageScope> usages;
  std::set<AttackScope> attackScopes;
  std::set<BuffScope> buffScopes;
  std::set<std::string> effects;
  for (const Skill* skill : Content::AllAssets<Skill>()) {
    usages.insert(skill->usageScope);
    if (skill->isPassive) effects.insert("passive");
    if (skill->reviveCharacter) effects.insert("revive");
    const auto* cast = dynamic_cast<const SkillCastAnimationData*>(skill->castAnimation);
    if (cast && cast->castAtMapCenter) effects.insert("cast at the map's centre");
    for (const SkillAttack& attack : skill->attacks) {
      attackScopes.insert(attack.attackScope);
      const auto* animation = dynamic_cast<const AttackAnimationData*>(attack.attackAnimation);
      if (animation) effects.insert(animation->isRangeAttack ? "projectile" : "melee");
      if (attack.provokingChance > 0) effects.insert("provoke");
    }
    for (const SkillBuff& buff : skill->buffs) {
      buffScopes.insert(buff.buffScope);
      // The sign of the two rates together decides: 0.2 and -0.3 make a poison, while rates that
      // add up to 0 count as neither.
      const float heal = buff.pAtkHealRate + buff.mAtkHealRate;
      if (heal != 0) effects.insert(heal > 0 ? "heal" : "poison");
      if (buff.isStun) effects.insert("stun");
      if (buff.clearNerfs > 0) effects.insert("cleanse");
      if (buff.attributes.counterChance > 0) effects.insert("counter");
      if (buff.attributes.blockChance > 0) effects.insert("block");
      if (buff.attributes.bloodStealRateByPAtk + buff.attributes.bloodStealRateByMAtk > 0)
        effects.insert("blood steal");
    }
  }
  // A value newly added to one of these enumerations fails here until some shipped skill uses it.
  // The effects below are plain words, so a new kind must be added both where it is collected and
  // to the expected list.
  EXPECT_THAT(Unused(usages), IsEmpty());
  EXPECT_THAT(Unused(attackScopes), IsEmpty());
  EXPECT_THAT(Unused(buffScopes), IsEmpty());
  EXPECT_THAT(effects,
              testing::IsSupersetOf({"melee", "projectile", "cast at the map's centre", "heal", "poison", "stun",
                                     "provoke", "revive", "cleanse", "passive", "counter", "block", "blood steal"}));
}

// Numbers that the formulas take as they stand: a rate of 1 or less makes a critical hit no harder, a reduction that
// is added up level by level or drawn as a whole number soon reaches 1, which is full immunity.
TEST_F(ShippedContent, TheFormulasGetNumbersTheyCanUse) {
  const CalculatedAttributes& base = database.characterBaseAttributes;
  EXPECT_GT(base.critDamageRate, 1);
  EXPECT_GT(base.blockDamageRate, 1);
  EXPECT_GT(base.counterDamageRate, 0);

  for (const Skill* skill : Content::AllAssets<Skill>()) {
    for (const SkillBuff& buff : skill->buffs) {
      const CalculatedAttributes& growth = buff.attributesIncreaseEachLevel;
      // Just the growth for each level is held at 0; a buff may still have a fixed reduction in
      // its own attributes.
      EXPECT_EQ(growth.pDmgReductionRate + growth.mDmgReductionRate + growth.allDmgReductionRate, 0) << skill->name;
    }
  }
  for (const BaseActorItem* item : Content::AllAssets<BaseActorItem>()) {
    const RandomAttributes& bonus = item->randomAttributes;
    EXPECT_EQ(bonus.maxPDmgReductionRate + bonus.maxMDmgReductionRate + bonus.maxAllDmgReductionRate, 0) << item->name;
  }

  for (const Stamina* stamina : {&database.stageStamina, &database.arenaStamina}) {
    SCOPED_TRACE(stamina->id);
    EXPECT_GT(stamina->maxAmountTable.minValue, 0);
    EXPECT_GT(stamina->RecoverSeconds(), 0);
    EXPECT_THAT(stamina->refillPrices, Not(IsEmpty()));
  }
  // The document storage offers a box only to the levels between these; without them, to nobody.
  for (const LootBox* box : Content::AllAssets<LootBox>()) {
    // Equal levels are allowed and offer the box to that one level.
    EXPECT_TRUE(box->startLevel >= 1 && box->endLevel >= box->startLevel) << box->name;
  }
}

}  // namespace
}  // namespace vornic
