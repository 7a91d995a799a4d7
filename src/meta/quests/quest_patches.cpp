/*
 * Refunds stars and, where needed, moves the story back to the target quest. The work is a chain
 * of callbacks: ApplyPatch cleans the open quests and starts a look-up, its answer credits the
 * refund and starts a second look-up, and that answer decides on the move. Each path that
 * completes ends in Done, which reports to the caller.
 */
#include "meta/quests/quest_patches.h"

#include <array>
#include <memory>
#include <vector>

#include "economy/currencies/currency.h"
#include "storage/player_records.h"

namespace meta {

namespace {

struct StarsFrom {
  std::int32_t FirstQuest;
  std::int32_t Stars;
};

// Rows must ascend by FirstQuest, since the scan stops at the first larger one. Stars are totals,
// not amounts added per row.
constexpr std::array<StarsFrom, 33> kRefundTable{{
    {49, 1},    {64, 4},    {69, 7},    {73, 10},   {78, 13},   {83, 14},   {89, 15},   {95, 16},   {100, 18},
    {104, 19},  {109, 20},  {113, 21},  {118, 22},  {123, 32},  {126, 40},  {129, 50},  {132, 59},  {135, 68},
    {138, 79},  {141, 88},  {144, 97},  {147, 107}, {150, 117}, {153, 125}, {156, 133}, {158, 141}, {161, 149},
    {163, 156}, {166, 169}, {169, 182}, {172, 194}, {175, 208}, {178, 210},
}};

}  // namespace

// For quest 70 the scan passes 49, 64 and 69, stops at 73 and gives 7. Quest 48 gives 0, and
// anything from 178 on gives 210.
std::int32_t RefundStarsForQuest(std::int32_t questNumber) {
  std::int32_t stars = 0;
  for (const auto& step : kRefundTable) {
    if (questNumber < step.FirstQuest) break;
    stars = step.Stars;
  }
  return stars;
}

void Patch2026::ApplyPatch(const std::optional<std::string>&, std::function<void()> onDone) {
  _onDone = std::move(onDone);

  // Ids are gathered first because removing an entry during the loop would invalidate its
  // iterators. An id held by two entries is listed twice, so both go.
  std::vector<std::int32_t> stale;
  for (const auto& quest : _questStorage.GetOpenQuests())
    if (!_questDatabase.Get(quest.Id)) stale.push_back(quest.Id);
  for (const std::int32_t id : stale) _questStorage.RemoveOpenQuest(id);

  if (_progress.Level() == 1) {
    Done();
    return;
  }

  const std::int32_t day = _dayState.DayNumber();
  auto found = AnswerOnce([this, day](std::int32_t questNumber) { OnLastQuestFound(day, questNumber); });
  const auto& passed = _questStorage.GetQuestsPassed();
  if (!passed.empty())
    _questBuilder.FindQuestId(day, passed.back(), found);
  else if (!_questStorage.GetOpenQuests().empty())
    _questBuilder.GetQuestId(day, 0, found);
  else
    _questBuilder.FindQuestId(day, 0, found);
}

// Copies of a std::function copy its captures, so the flag sits behind a shared pointer: an answer
// through one copy silences all the others.
std::function<void(std::int32_t)> Patch2026::AnswerOnce(std::function<void(std::int32_t)> settle) {
  auto settled = std::make_shared<bool>(false);
  return [settled, settle = std::move(settle)](std::int32_t questNumber) {
    if (*settled) return;
    *settled = true;
    // The flag is already set here, so an answer that arrives while `settle` runs is dropped too.
    settle(questNumber);
  };
}

void Patch2026::OnLastQuestFound(std::int32_t day, std::int32_t questNumber) {
  _starsCount = RefundStarsForQuest(questNumber);
  if (_starsCount > 0) _currencyStorage.AddCurrency(economy::ECurrencyType::Star, _starsCount);
  auto foundAgain = AnswerOnce([this](std::int32_t number) { OnLastQuestFoundAgain(number); });
  const auto& passed = _questStorage.GetQuestsPassed();
  if (!passed.empty())
    _questBuilder.FindQuestId(day, passed.back(), foundAgain);
  else
    _questBuilder.GetQuestId(day, 0, foundAgain);
}

// Quest 130 has earned 50 stars by now and moves back; quest 123 itself stays unless the day is
// 10. Done waits for the move to finish.
void Patch2026::OnLastQuestFoundAgain(std::int32_t questNumber) {
  if (questNumber > TargetQuestNumber || _dayState.DayNumber() == 10) {
    _questStorage.ClearPassedQuests();
    _questChange.ChangeCurrentQuest(TargetQuestNumber, [this] { Done(); });
    return;
  }
  Done();
}

void Patch2026::Done() { Call(_onDone); }

}  // namespace meta
