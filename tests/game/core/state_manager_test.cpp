/*
 * Drives a StateManager through adding, changing and executing states, using states that write
 * each hook call into one shared vector. Comparing that vector checks both which hooks ran and in
 * what order. Refusals are checked twice over, by the returned Status and by the fixture's log.
 */
#include "game/core/state_manager.h"

#include "support/game_fixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

enum class Phase { A, B, C };
// The letters returned here are the ones the expected messages below spell out, such as "Change
// state to: A".
const char* EnumName(Phase p) {
    return p == Phase::A ? "A" : p == Phase::B ? "B" : "C";
}

struct Recording : State {
    std::string name;
    std::vector<std::string>* log;
    // The vector is borrowed, so it must outlive each call made to the state.
    Recording(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Enter(const std::any& data) override {
        // The cast throws unless the data holds exactly a std::string, which is why the test
        // configures the manager with std::string("owner") and not a bare literal.
        log->push_back(name + ".Enter(" + std::any_cast<std::string>(data) + ")");
    }
    void Exit() override { log->push_back(name + ".Exit"); }
    void Execute() override { log->push_back(name + ".Execute"); }
};

class StateManagerTest : public GameFixture {};

TEST_F(StateManagerTest, ChangesCallExitThenEnterAndLogTheKey) {
    auto& sm = engine::GameObject::Create("SM").AddComponent<StateManager<Phase>>();
    std::vector<std::string> calls;
    sm.Configure(std::string("owner"));
    sm.UpdateExecute();  // no state yet: nothing
    ASSERT_TRUE(sm.AddState(Phase::A, std::make_shared<Recording>("A", &calls)).ok());
    ASSERT_TRUE(sm.AddState(Phase::B, std::make_shared<Recording>("B", &calls)).ok());
    // The key is taken, so the first state must stay: "A.Enter" in the expected calls, not
    // "A2.Enter", shows it did.
    EXPECT_FALSE(sm.AddState(Phase::A, std::make_shared<Recording>("A2", &calls)).ok());
    ASSERT_TRUE(sm.ChangeState(Phase::A).ok());
    ASSERT_TRUE(sm.ChangeState(Phase::B).ok());
    sm.UpdateExecute();
    // The first change has no state to leave, so the list opens with an Enter, and the early
    // UpdateExecute left no entry.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Enter(owner)", "A.Exit", "B.Enter(owner)",
                                               "B.Execute"}));
    EXPECT_EQ(sm.CurrentStateKey(), Phase::B);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Change state to: A"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Change state to: B"));

    calls.clear();
    engine::Status s = sm.ChangeState(Phase::C);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "State C selectionMode exist in state stack");
    EXPECT_TRUE(calls.empty());  // refused before any exit
    EXPECT_EQ(sm.CurrentStateKey(), Phase::B);
}

TEST_F(StateManagerTest, ErrorsAreLoggedEvenWhenTheCallerDropsThem) {
    auto& sm = engine::GameObject::Create("SM").AddComponent<StateManager<Phase>>();
    std::vector<std::string> calls;
    (void)sm.AddState(Phase::A, std::make_shared<Recording>("A", &calls));
    (void)sm.AddState(Phase::A, std::make_shared<Recording>("A2", &calls));
    (void)sm.ChangeState(Phase::C);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "An item with the same key has already been added. Key: A"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "State C selectionMode exist in state stack"));
    // One error for the duplicate key and one for the unknown key; the successful add logs none.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
