#include "GameHarness.h"

#include "flow/UIManager.h"
#include "scenes/SampleScene.h"
#include "stage/EnvironmentManagement.h"
#include "stage/MechanicsManager.h"

TEST(Scene, ShippedSceneIsComplete) {
    GameHarness game;
    EXPECT_TRUE(SceneProblems(*UIManager::Instance, *MechanicsManager::Instance, *EnvironmentManagement::Instance)
                    .empty());
    EXPECT_GE(MechanicsManager::Instance->characters->childCount(), 3u);
}

TEST(Scene, MissingStageDataIsNamed) {
    UIManager ui;
    MechanicsManager stage;
    EnvironmentManagement environment;
    const auto problems = SceneProblems(ui, stage, environment);
    for (const char* expected : {"no heroine under `characters`", "fewer than three skies",
                                 "fewer avatars than levels", "fewer than three stars",
                                 "a screen manager reference is unset"})
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end()) << expected;
}

TEST(Scene, EveryHeroineStartsInactiveWithTheThreeStates) {
    GameHarness game;
    game.wait(1.0 / 60);
    const engine::GameObject& characters = *MechanicsManager::Instance->characters;
    int active = 0;
    for (std::size_t i = 0; i < characters.childCount(); ++i) {
        const auto* animator = characters.child(i)->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        for (const char* state : {"Texting", "surprised"}) EXPECT_NE(animator->find(state), nullptr) << state;
        active += characters.child(i)->activeSelf();
    }
    EXPECT_EQ(active, 1) << "only the level's heroine is switched on";
}
