// Jobs in child processes: their lines come back whole, a child that dies says how, and a stopped
// level's children are killed and never reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "FakeLevels.h"
#include "verify/ProcessPool.h"

namespace {

using verify::JobEnd;
using verify::JobTag;
using verify::ProcessPool;

// Loops on running() and not on a count of ends, because the jobs of a stopped level leave the
// pool without an end and would never make up the number.
std::vector<JobEnd> waitForAll(ProcessPool& pool) {
    std::vector<JobEnd> ends;
    while (pool.running() > 0)
        for (JobEnd& end : pool.wait()) ends.push_back(std::move(end));
    return ends;
}

class ProcessPoolTest : public testing::Test {
  protected:
    // With SIGPIPE ignored, a write to a pipe whose reader has gone returns an error instead of
    // killing the whole test process. The former handler is kept so that TearDown can put it back
    // for the tests that follow.
    void SetUp() override { previous_ = ::signal(SIGPIPE, SIG_IGN); }
    void TearDown() override { ::signal(SIGPIPE, previous_); }

  private:
    sighandler_t previous_ = SIG_DFL;
};

TEST_F(ProcessPoolTest, EachJobsLineOrHowItDiedComesBackWithItsTag) {
    struct Case {
        const char* name;
        verify::JobRunner::Work work;
        std::string output;
        int signal, exitCode;
    };
    // More than a pipe holds, so it takes several reads.
    const std::string longLine(200000, 'x');
    // A job that dies leaves an empty output and sets one of the last two fields: the signal that
    // killed it or its own exit code, with the other at 0.
    const std::vector<Case> cases = {
        {"a line", [] { return std::string("ok [\"Pin\"]"); }, "ok [\"Pin\"]", 0, 0},
        {"a long line", [&] { return longLine; }, longLine, 0, 0},
        {"killed",
         []() -> std::string {
             ::raise(SIGKILL);
             // Not reached, since SIGKILL cannot be caught; it only gives the lambda something to
             // return.
             return "never";
         },
         "", SIGKILL, 0},
        {"exited early", []() -> std::string { ::_exit(3); }, "", 0, 3},
    };
    // One slot per case, so all four jobs can be started before any is waited for.
    ProcessPool pool(cases.size());
    std::string error;
    // The candidate is the row plus 10, so row 2 carries the tag {2, 12}, and a tag with its two
    // numbers swapped or mixed up with another job's would show.
    for (std::size_t i = 0; i < cases.size(); ++i)
        ASSERT_TRUE(pool.start(JobTag{i, long(i) + 10}, cases[i].work, error)) << error;
    // Some children may have exited by now; a job counts as running until wait() has collected it.
    EXPECT_EQ(pool.running(), cases.size());
    const auto ends = waitForAll(pool);
    ASSERT_EQ(ends.size(), cases.size());
    // Ends come in the order the children finish, so the tag and not the position finds the
    // expected row.
    for (const JobEnd& end : ends) {
        ASSERT_LT(end.tag.level, cases.size());
        const Case& c = cases[end.tag.level];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(end.tag.candidate, long(end.tag.level) + 10);
        EXPECT_EQ(end.output, c.output);
        EXPECT_EQ(end.signal, c.signal);
        EXPECT_EQ(end.exitCode, c.exitCode);
    }
}

TEST_F(ProcessPoolTest, AStoppedLevelsJobsAreKilledAndNotReported) {
    ProcessPool pool(3);
    std::string error;
    // Waits for a signal; the alarm ends it if the stop does not, so a broken stop fails the test
    // instead of hanging it.
    auto waits = []() -> std::string {
        ::alarm(60);
        // pause() returns after a handled signal, hence the loop; it never ends, so the lambda
        // needs no return.
        for (;;) ::pause();
    };
    ASSERT_TRUE(pool.start({0, 1}, waits, error)) << error;
    ASSERT_TRUE(pool.start({0, 2}, waits, error)) << error;
    ASSERT_TRUE(pool.start(
        {1, 1}, [] { return std::string("ok {}"); }, error))
        << error;
    // Both jobs of level 0 go, while the job of level 1 keeps running and is the one end left to
    // collect.
    pool.stopLevel(0);
    const auto ends = waitForAll(pool);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].tag.level, 1u);
    EXPECT_EQ(ends[0].output, "ok {}");
}

// The verifier names a level whose play died; the others go on.
TEST_F(ProcessPoolTest, APlayThatDiesFailsItsLevelOnly) {
    using namespace verify_test;
    FakeLevels fake;
    for (const char* name : {"Killed.tmj", "Exited.tmj", "Fine.tmj"}) {
        fake.levels[name].tappables = {"Pin"};
        fake.levels[name].outcomes = {
            {"Pin@1.3", wonAt(3, 5)}, {"winScript", wonAt(3, 8)}, {"loseScript", failedAt(3)}};
    }
    verify::Plays plays = fake.plays();
    // The fake's own play is copied out first, because the wrapper below takes its place in
    // plays.play and still has to call it.
    auto play = plays.play;
    plays.play = [play](const verify::Play& p, std::string& error) {
        // This ends the process it runs in, so the plays have to run in the pool's children; run
        // inline it would take the test down.
        if (p.label == "Pin@1.3" && p.request.map == "Killed.tmj") ::raise(SIGKILL);
        if (p.label == "Pin@1.3" && p.request.map == "Exited.tmj") ::_exit(4);
        return play(p, error);
    };
    ProcessPool pool(2);
    std::vector<std::string> lines;
    verify::Verifier verifier(plays, pool, testLimits());
    const auto summary = verifier.run(
        {"Killed.tmj", "Exited.tmj", "Fine.tmj"},
        [&](const verify::LevelSearch&, const verify::LevelReport& report) { lines.push_back(report.line); });
    // Lines are expected in the order the maps were given, whichever level is settled first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Killed.tmj   FAILED: Killed.tmj: a play crashed (signal 9)");
    EXPECT_EQ(lines[1], "Exited.tmj   FAILED: Exited.tmj: a play ended without an outcome (exit 4)");
    EXPECT_EQ(lines[2].rfind("Fine.tmj     3 stars  Pin@1.3", 0), 0u) << lines[2];
    EXPECT_EQ(summary.failed, 2);
}

}  // namespace
