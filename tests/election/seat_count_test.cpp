// The arithmetic of the election night count: each batch's own seats, the 16-bit loop limits,
// the rival draws and the end of the count above 650 seats.
#include "election/seat_count.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "state/faults.hpp"
#include "support/chosen_draws.hpp"
#include "support/game_states.hpp"

namespace torvanex {
namespace {

using testing_support::ChosenDraws;
using testing_support::new_game_state;
using testing_support::put_digits_ahead;

struct OwnSeatsCase {
  const char* name;
  int batch;  // 1 to 5
  float GameState::*record;
  float value;
  int drawn;  // the digit the batch may draw
  float own_seats;
};

void PrintTo(const OwnSeatsCase& c, std::ostream* os) { *os << c.name; }

class BatchOwnSeats : public testing::TestWithParam<OwnSeatsCase> {};

TEST_P(BatchOwnSeats, FollowTheRecord) {
  const OwnSeatsCase& c = GetParam();
  GameState s = new_game_state();
  s.*c.record = c.value;
  ChosenDraws rng;
  put_digits_ahead(rng, {c.drawn});
  const Batch& batch = election_batches[static_cast<size_t>(c.batch - 1)];
  EXPECT_EQ(batch.own_seats(s, rng), c.own_seats);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, BatchOwnSeats,
    testing::Values(
        OwnSeatsCase{"PopularityHundred", 1, &GameState::popularity, 100.0f, 0, 300.0f},
        OwnSeatsCase{"PopularityAboveHundred", 1, &GameState::popularity, 140.0f, 0, 300.0f},
        OwnSeatsCase{"PopularityForty", 1, &GameState::popularity, 40.0f, 0, 120.0f},
        OwnSeatsCase{"PopularityNone", 1, &GameState::popularity, 0.0f, 0, 0.0f},
        OwnSeatsCase{"InflationNone", 2, &GameState::inflation, 0.0f, 0, 55.0f},
        OwnSeatsCase{"InflationFivePercent", 2, &GameState::inflation, 0.05f, 0, 30.0f},
        OwnSeatsCase{"InflationTenPercentFallsShort", 2, &GameState::inflation, 0.10f, 0, 4.0f},
        OwnSeatsCase{"InflationElevenPercent", 2, &GameState::inflation, 0.11f, 0, 0.0f},
        OwnSeatsCase{"InflationTwelvePercent", 2, &GameState::inflation, 0.12f, 0, 0.0f},
        OwnSeatsCase{"UnemploymentOneMillion", 3, &GameState::unemployment, 1.0f, 0, 50.0f},
        OwnSeatsCase{"UnemploymentJustAboveTwo", 3, &GameState::unemployment, 2.05f, 0, -3.0f},
        OwnSeatsCase{"UnemploymentHighIsChance", 3, &GameState::unemployment, 2.1f, 6, 6.0f},
        OwnSeatsCase{"ThreeSocialReforms", 4, &GameState::social_reforms, 3.0f, 9, 159.0f},
        OwnSeatsCase{"NoReformNoLuck", 4, &GameState::social_reforms, 0.0f, 0, 3.0f},
        OwnSeatsCase{"NoReformSomeLuck", 4, &GameState::social_reforms, 0.0f, 1, 1.0f},
        OwnSeatsCase{"PoundAtTwoDollars", 5, &GameState::exchange_rate, 2.0f, 0, 30.0f},
        OwnSeatsCase{"PoundAtOneForty", 5, &GameState::exchange_rate, 1.4f, 0, 25.0f},
        OwnSeatsCase{"PoundAtEightyFiveCents", 5, &GameState::exchange_rate, 0.85f, 0, 0.0f},
        OwnSeatsCase{"PoundWeakIsChance", 5, &GameState::exchange_rate, 0.5f, 8, 8.0f},
        OwnSeatsCase{"PoundBetweenOneFiftyFiveAndOneSeventy", 5, &GameState::exchange_rate, 1.69f,
                     0, 35.0f},
        OwnSeatsCase{"PoundAtOneFiftyFive", 5, &GameState::exchange_rate, 1.55f, 0, 38.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the batches that depend on chance draw; the others leave the sequence alone.
TEST(BatchOwnSeats, DrawOnlyWhereChanceDecides) {
  GameState s = new_game_state();
  s.unemployment = 1.0f;
  s.exchange_rate = 1.2f;
  ChosenDraws rng;
  put_digits_ahead(rng, {4});
  for (int batch : {0, 1, 2, 4}) election_batches[static_cast<size_t>(batch)].own_seats(s, rng);
  EXPECT_EQ(rng.draws_ahead(), 1u);
  EXPECT_EQ(election_batches[3].own_seats(s, rng), 4.0f);
}

TEST(LeadRivalPick, RedrawsUntilOneOrTwo) {
  ChosenDraws rng;
  rng.put_ahead({0.1f, 0.9f});  // 0.23 is drawn again; 2.07 is 2
  EXPECT_EQ(draw_lead_rival_pick(rng), 2);
  rng.put_ahead({0.5f});
  EXPECT_EQ(draw_lead_rival_pick(rng), 1);
}

struct LoopLimitCase {
  float count;
  int before_handling;  // the limit before the error handling is first installed
  bool faults_once_in_force;
};

void PrintTo(const LoopLimitCase& c, std::ostream* os) { *os << c.count; }

class LoopLimit : public testing::TestWithParam<LoopLimitCase> {};

// Rounded to the nearest whole number, a half away from zero; outside 16 bits it is the
// overflow fault once the error handling is in force, and clamped to the range before.
TEST_P(LoopLimit, IsASixteenBitWholeNumber) {
  const LoopLimitCase& c = GetParam();
  EXPECT_EQ(loop_limit(c.count, FaultPolicy::clamp), c.before_handling);
  if (c.faults_once_in_force) {
    EXPECT_THROW(loop_limit(c.count, FaultPolicy::raise), GameFault);
  } else {
    EXPECT_EQ(loop_limit(c.count, FaultPolicy::raise), c.before_handling);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LoopLimit,
    testing::Values(LoopLimitCase{2.5f, 3, false}, LoopLimitCase{-2.5f, -3, false},
                    LoopLimitCase{103.0f, 103, false}, LoopLimitCase{32767.0f, 32767, false},
                    LoopLimitCase{-32768.0f, -32768, false}, LoopLimitCase{32767.5f, 32767, true},
                    LoopLimitCase{-40000.0f, -32768, true}, LoopLimitCase{1e30f, 32767, true},
                    LoopLimitCase{std::numeric_limits<float>::infinity(), 32767, true},
                    LoopLimitCase{std::numeric_limits<float>::quiet_NaN(), 0, true}));

// Counts that stand just below the end of the count, with the first rival leading.
GameState near_the_end(float own, float rival_1, float rival_2, float rival_3) {
  GameState s = new_game_state();
  s.own_seats = own;
  s.rival_1_seats = rival_1;
  s.rival_2_seats = rival_2;
  s.rival_3_seats = rival_3;
  return s;
}

TEST(RivalDraw, SharesTheSeatsAsTheDigitSays) {
  GameState s = near_the_end(0, 0, 0, 0);
  ElectionCount count;  // the third rival leads, the second trails
  ChosenDraws rng;
  put_digits_ahead(rng, {0, 6, 7, 8, 9});
  for (int i = 0; i < 5; ++i) draw_rival_seat(s, count, rng);
  EXPECT_EQ(s.rival_3_seats, 2.0f);
  EXPECT_EQ(s.rival_2_seats, 2.0f);
  EXPECT_EQ(s.rival_1_seats, 1.0f);
  count.lead_rival_pick = 2;
  put_digits_ahead(rng, {3, 8});
  draw_rival_seat(s, count, rng);
  draw_rival_seat(s, count, rng);
  EXPECT_EQ(s.rival_2_seats, 3.0f);
  EXPECT_EQ(s.rival_3_seats, 3.0f);
}

// A batch whose rival draws pass 650 ends at once: no more draws, none of its own seats.
TEST(DeclareBatch, EndsOnceTheCountPassesSixHundredAndFifty) {
  GameState s = near_the_end(300, 50, 100, 198);  // 648
  ElectionCount count;
  count.seats_at_last_refresh = 648;
  ChosenDraws rng;
  put_digits_ahead(rng, {0, 0, 0, 0});
  declare_batch(s, count, 10.0f, 4.0f, rng, [] {});
  EXPECT_EQ(s.rival_3_seats, 201.0f);
  EXPECT_EQ(s.own_seats, 300.0f);
  EXPECT_EQ(rng.draws_ahead(), 1u);
  // Every later batch ends at its first test.
  declare_batch(s, count, 60.0f, 0.0f, rng, [] {});
  EXPECT_EQ(seats_declared(s), 651.0f);
}

TEST(DeclareBatch, ADrawOfNineAtSixHundredAndFiftyEndsAtSixHundredAndFiftyTwo) {
  GameState s = near_the_end(300, 50, 100, 200);
  ElectionCount count;
  ChosenDraws rng;
  put_digits_ahead(rng, {9});
  declare_batch(s, count, 5.0f, 3.0f, rng, [] {});
  EXPECT_EQ(seats_declared(s), 652.0f);
  EXPECT_TRUE(count_is_over(s));
}

// The own seats stop as the count passes 650 too, and the table lags by up to four seats.
TEST(DeclareBatch, OwnSeatsEndTheCountAndTheTableLags) {
  GameState s = near_the_end(300, 50, 100, 190);  // 640
  ElectionCount count;
  count.seats_at_last_refresh = 640;
  std::vector<float> refreshed_at;
  ChosenDraws rng;
  declare_batch(s, count, 30.0f, -5.0f, rng, [&] { refreshed_at.push_back(seats_declared(s)); });
  EXPECT_EQ(s.own_seats, 311.0f);
  EXPECT_EQ(refreshed_at, (std::vector<float>{645.0f, 650.0f}));
  EXPECT_EQ(count.seats_at_last_refresh, 650.0f);
}

// A negative or zero count declares nothing and is no error.
TEST(DeclareBatch, CountsBelowOneDeclareNothing) {
  GameState s = near_the_end(0, 0, 0, 0);
  ElectionCount count;
  ChosenDraws rng;
  declare_batch(s, count, 0.4f, -3.0f, rng, [] {});
  EXPECT_EQ(seats_declared(s), 0.0f);
  EXPECT_EQ(rng.draws_ahead(), 0u);
}

}  // namespace
}  // namespace torvanex
