// The prop AI in real matches: nothing below level 7; from level 9 an AI killer sets at most
// two traps; the shield goes to an AI survivor holding nothing (and to nobody when all hold
// something); with the player as killer there is no AI killer to set traps or scan; an AI
// killer that keeps a target in sight never scans; a held prop is used at a chase or escape.
#include <string>

#include "ScenarioFixture.h"
#include "combat/props/PropAI.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/ai/AIControl.h"

namespace {

std::string Hall(const char* side) {
    return std::string("name: PropAI\nkiller: yes\nside: ") + side +
           "\nshow-time: 0.05\ndoor A: a\nmap:\n"
           "#################\n"
           "#.a.....#.....a.#\n"
           "#...&...#...&...#\n"
           "#.......=.......#\n"
           "#..@....#....&..#\n"
           "#.......#.......#\n"
           "#...&...#....a..#\n"
           "###A#############\n";
}

class PropAITest : public ScenarioTest {
protected:
    static void AtLevel(int level) { engine::Preferences().SetInt(PrefKeys::Level.name, level); }
    static int PropUses(const ScenarioMatch& m, const char* kind = nullptr) {
        int n = 0;
        for (const MatchEvent& e : m.timeline().events())
            n += e.kind == MatchEventKind::PropUse && (!kind || std::string(e.other) == kind) && !e.subjectIsPlayer;
        return n;
    }
    static bool AnyHolder(ScenarioMatch& m) {
        for (HumanBase* h : m.controller().humanBases)
            if (auto* ai = dynamic_cast<AIControl*>(h); ai && ai->hasProp) return true;
        return false;
    }
    // Plays `seconds` of the match (the result, if any, does not stop the frames).
    static void Play(ScenarioMatch& m, float seconds) {
        m.Tap();
        m.RunFrames(static_cast<int>(seconds * 60));
    }
};

TEST_F(PropAITest, BelowLevelSevenNoAICharacterEverUsesAProp) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        ScenarioMatch m(seed);
        AtLevel(6);
        ASSERT_TRUE(m.LoadMap(Hall("ai")));
        m.match->SetAutoplay(true);
        Play(m, 40);
        EXPECT_EQ(PropUses(m), 0) << "seed " << seed;
        EXPECT_FALSE(AnyHolder(m)) << "seed " << seed;
        EXPECT_EQ(m.world.FindObjectOfType<PropAI>()->curLevel, 6);
    }
}

TEST_F(PropAITest, FromLevelNineAnAIKillerSetsAtMostTwoTraps) {
    int withTraps = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        ScenarioMatch m(seed);
        AtLevel(9);
        ASSERT_TRUE(m.LoadMap(Hall("ai")));
        m.match->SetAutoplay(true);
        Play(m, 30);
        const int traps = PropUses(m, "SetTrap");
        EXPECT_LE(traps, 2) << "seed " << seed;
        withTraps += traps > 0;
        EXPECT_EQ(PropUses(m, "Radar"), 0) << "seed " << seed;  // the radar comes at 15
    }
    EXPECT_GT(withTraps, 0);  // a 60 % chance per match
}

TEST_F(PropAITest, WithThePlayerAsKillerThereAreNoAITrapsNorScans) {
    ScenarioMatch m(4);
    AtLevel(15);
    ASSERT_TRUE(m.LoadMap(Hall("player")));
    m.match->SetAutoplay(true);
    Play(m, 30);
    auto* ai = m.world.FindObjectOfType<PropAI>();
    EXPECT_EQ(ai->zombieAI.Get(), nullptr);
    EXPECT_EQ(PropUses(m, "SetTrap") + PropUses(m, "Radar"), 0);
    EXPECT_FALSE(ai->shieldOnce);  // the hand-outs still ran
    EXPECT_LT(ai->humanAIs.size(), 4u);
}

// The shield hand-out alone, on a level's AI survivors, some of them already holding props.
struct ShieldCase {
    const char* what;
    int holding;  // how many of the AI survivors hold a boost first
    bool someoneGetsIt;
};

class ShieldHandOut : public PropAITest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldHandOut, GoesToASurvivorHoldingNothing) {
    ScenarioMatch m(5);
    AtLevel(12);
    ASSERT_TRUE(m.LoadMap(Hall("ai")));
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return m.world.FindObjectOfType<PropAI>()->curLevel == 12; }, 6));
    PropAI* ai = m.world.FindObjectOfType<PropAI>();
    ai->EpinephrineDelay = 1000;  // only the shield
    ai->setTrapDelay = 1000;
    ASSERT_EQ(ai->surviverAIs.size(), 3u);
    for (int i = 0; i < GetParam().holding; ++i) {
        ai->surviverAIs[static_cast<std::size_t>(i)]->hasProp = true;
        ai->surviverAIs[static_cast<std::size_t>(i)]->propName = PropType::Epinephrine;
    }
    // At once, before a held prop may be used at an escape.
    ai->shieldDelay = 0;
    m.RunFrames(2);
    int shields = 0;
    for (const auto& h : ai->surviverAIs) shields += h->hasProp && h->propName == PropType::Shield;
    // An AI survivor may use its boost on its own (a random stroll decision); it then holds
    // nothing and may be handed the shield.
    const bool someoneFreed = PropUses(m, "Epinephrine") > 0;
    EXPECT_EQ(shields, GetParam().someoneGetsIt || someoneFreed ? 1 : 0);
    EXPECT_FALSE(ai->shieldOnce);
}

INSTANTIATE_TEST_SUITE_P(PropAI, ShieldHandOut,
                         ::testing::Values(ShieldCase{"NobodyHolds", 0, true}, ShieldCase{"TwoHold", 2, true},
                                           ShieldCase{"AllHold", 3, false}),
                         [](const ::testing::TestParamInfo<ShieldCase>& p) { return p.param.what; });

TEST_F(PropAITest, AnAIKillerWithATargetInSightNeverScans) {
    ScenarioMatch m(6);
    AtLevel(15);
    ASSERT_TRUE(m.LoadMap(Hall("ai")));
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return m.world.FindObjectOfType<PropAI>()->curLevel == 15; }, 6));
    PropAI* ai = m.world.FindObjectOfType<PropAI>();
    AIControl* killer = ai->zombieAI.Get();
    ASSERT_NE(killer, nullptr);
    ai->setTrapDelay = 1000;
    HumanBase* player = PlayerControl::Instance;
    for (int i = 0; i < 20 * 60; ++i) {
        if (killer->targets.empty()) killer->targets.emplace_back(player);  // always someone in sight
        m.RunFrames(1);
    }
    EXPECT_EQ(PropUses(m, "Radar"), 0);
    // Without one, it scans 2 s after the radar's wait.
    killer->targets.clear();
    killer->SetStop(true);
    const int before = PropUses(m, "Radar");
    for (int i = 0; i < 3 * 60; ++i) {
        killer->targets.clear();
        m.RunFrames(1);
    }
    EXPECT_EQ(PropUses(m, "Radar"), before + 1);
}

// The reveal's camera may reach the killer after the prop AI's start: the killer is known
// by the reveal's choice, not by its side at that moment.
TEST_F(PropAITest, TheAIKillerIsTheRevealsChoiceEvenBeforeItsMorph) {
    ScenarioMatch m(8);
    AtLevel(15);
    ASSERT_TRUE(m.LoadMap(Hall("ai")));
    m.Tap();
    ASSERT_TRUE(m.RunUntil([] { return ZombieShowTimer::HasZombie; }, 3));
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    ASSERT_NE(killer, nullptr);
    ASSERT_FALSE(killer->IsZombie());  // still on its way to the morph
    PropAI* ai = m.world.FindObjectOfType<PropAI>();
    ai->Init();
    EXPECT_EQ(static_cast<HumanBase*>(ai->zombieAI.Get()), killer);
    for (const auto& h : ai->surviverAIs) EXPECT_NE(static_cast<HumanBase*>(h.Get()), killer);
}

TEST_F(PropAITest, BoostsAreHandedOutTwoAtATimeUntilTheRestGetOneEachTime) {
    ScenarioMatch m(7);
    AtLevel(7);
    ASSERT_TRUE(m.LoadMap(Hall("ai")));
    m.Tap();
    ASSERT_TRUE(m.RunUntil([&] { return m.world.FindObjectOfType<PropAI>()->curLevel == 7; }, 6));
    PropAI* ai = m.world.FindObjectOfType<PropAI>();
    ASSERT_EQ(ai->humanAIs.size(), 4u);  // the killer included
    m.RunFrames(10 * 60 + 5);
    EXPECT_EQ(ai->humanAIs.size(), 2u);
    m.RunFrames(15 * 60);
    EXPECT_EQ(ai->humanAIs.size(), 0u);
}

}  // namespace

namespace {

// The shipped levels that show them: the hook thrower's, and the one with every prop.
class ShippedPropLevels : public ScenarioTest {};

TEST_F(ShippedPropLevels, TheHookLevelsKillerThrowsAndCatches) {
    int throws = 0, catches = 0;
    // Survivors who keep their distance give the hook fewer chances: a dozen matches.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        ScenarioMatch m(seed);
        ASSERT_TRUE(m.LoadLevel(5));
        m.match->SetAutoplay(true);
        m.match->Play();
        throws += m.Events(MatchEventKind::HookThrow);
        catches += m.Events(MatchEventKind::HookCatch);
        if (m.Events(MatchEventKind::HookCatch) > 0) {
            EXPECT_GE(m.TimeOf(MatchEventKind::HookCatch), m.TimeOf(MatchEventKind::HookThrow));
        }
    }
    EXPECT_GT(throws, 0);
    EXPECT_GT(catches, 0);
}

TEST_F(ShippedPropLevels, ThePropLevelPutsTheAIsPropsInPlay) {
    int uses = 0;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        ScenarioMatch m(seed);
        ASSERT_TRUE(m.LoadLevel(6));
        m.match->SetAutoplay(true);
        m.match->Play();
        EXPECT_EQ(m.world.FindObjectOfType<PropAI>()->curLevel, 15);
        uses += m.Events(MatchEventKind::PropUse);
    }
    EXPECT_GT(uses, 0);
}

}  // namespace

namespace {

// The shipped levels where traps and the shield are in play (the radar comes at 15), over
// many seeds with the level's own choice of side: in every match with an AI killer the prop
// AI knows it and never hands it the survivors' shield, and every match that lasts to the
// first trap attempt (10 s after the start, with the first boost hand-out) makes it.
class PropAIOnShippedLevels : public ScenarioTest, public ::testing::WithParamInterface<int> {};

constexpr int kSeedsPerLevel = 60;

TEST_P(PropAIOnShippedLevels, TheAIKillerSetsTrapsAndIsNeverHandedTheShield) {
    const int level = GetParam();
    int aiKillerMatches = 0, attempted = 0, withTraps = 0;
    for (std::uint32_t seed = 1; seed <= kSeedsPerLevel; ++seed) {
        ScenarioMatch m(seed);
        ASSERT_TRUE(m.LoadLevel(level));
        m.match->SetAutoplay(true);
        m.Tap();
        bool shielded = false;
        for (int frame = 0; frame < HeadlessMatch::kDefaultMaxFrames && !m.match->Over(); ++frame) {
            m.match->Step();
            const auto* ai = dynamic_cast<const AIControl*>(ZombieShowTimer::ZombiePlayer);
            shielded = shielded || (ai && ai->hasProp && ai->propName == PropType::Shield);
        }
        const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
        if (!killer || killer->IsMe()) continue;
        ++aiKillerMatches;
        const std::string where = "level " + std::to_string(level) + " seed " + std::to_string(seed);
        EXPECT_FALSE(shielded) << where;
        const PropAI* ai = m.world.FindObjectOfType<PropAI>();
        ASSERT_NE(ai, nullptr);
        if (ai->curLevel == 0) continue;  // over before the start
        EXPECT_EQ(static_cast<const HumanBase*>(ai->zombieAI.Get()), killer) << where;
        if (ai->EpinephrineDelay <= 0 && ai->durTimer > 0) {
            ++attempted;
            EXPECT_FALSE(ai->setTrapOnce) << where;
        }
        int traps = 0, scans = 0;
        for (const MatchEvent& e : m.timeline().events()) {
            if (e.kind != MatchEventKind::PropUse || e.subjectIsPlayer) continue;
            traps += std::string(e.other) == "SetTrap";
            scans += std::string(e.other) == "Radar";
        }
        withTraps += traps > 0;
        EXPECT_EQ(scans, 0) << where;
    }
    ASSERT_GT(aiKillerMatches, kSeedsPerLevel / 3);
    ASSERT_GT(attempted, 0);
    // The first attempt alone succeeds 36 times in 100.
    EXPECT_GT(withTraps * 4, attempted) << withTraps << " with traps of " << attempted << " that lasted";
}

INSTANTIATE_TEST_SUITE_P(Levels, PropAIOnShippedLevels, ::testing::Values(12, 13, 14),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
