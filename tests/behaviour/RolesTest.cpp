#include "GameHarness.h"

#include "platform/Roles.h"
#include "platform/Ui.h"

// The one role table: every name leads back to its role, and the scene gives every role a control with
// a button, so the window, the keys and `tap` all reach it.
TEST(Roles, EachNameIsOneRoleAndTheSceneGivesEachItsControl) {
    GameHarness game;
    for (const auto& [role, name] : engine::kRoleNames) {
        EXPECT_EQ(engine::RoleNamed(name), role) << name;
        const engine::GameObject* control = game.session->engine().role(role);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_NE(control->GetComponent<engine::Button>(), nullptr) << name;
    }
    EXPECT_EQ(engine::RoleNamed("Top"), std::nullopt) << "names are exact";
    EXPECT_EQ(game.cmd("tap settngs"), (nlohmann::json{{"error", "tap: unknown control 'settngs'"}}));
}
