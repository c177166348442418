// Background print jobs on their workers: only the first job of the list
// runs, a finished job resumes the next, cancels reach a job in each phase,
// and a failure is posted to the control. The copy control is played by a
// copy whose load and print the test holds and releases.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editor-control/rendering/print_job.h"
#include "editor-control/rendering/print_job_list.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {
namespace {

using namespace std::chrono_literals;

constexpr std::int32_t kCancelled = 0x01010A2B;

// A gate the test opens; waits are bounded so that a fault fails, not hangs.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard g(lock_);
      open_ = true;
    }
    changed_.notify_all();
  }
  [[nodiscard]] bool Wait() {
    std::unique_lock g(lock_);
    return changed_.wait_for(g, 20s, [this] { return open_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool open_ = false;
};

// What the copies and the window saw, in order.
struct Journal {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> lines;
  void Add(std::string line) {
    {
      std::lock_guard g(lock);
      lines.push_back(std::move(line));
    }
    changed.notify_all();
  }
  [[nodiscard]] bool WaitFor(const std::string& line) {
    std::unique_lock g(lock);
    return changed.wait_for(g, 20s, [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
  }
  std::vector<std::string> Lines() {
    std::lock_guard g(lock);
    return lines;
  }
};

// Polls the job until its cancel has arrived; bounded so that a fault fails, not hangs.
[[nodiscard]] bool CancelReaches(const CPrintJob& job) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (!job.IsCancelled()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct CopyPlan {
  bool loads = true;
  std::int32_t result = 0;
  Gate* loadGate = nullptr;   // held inside Load until opened
  Gate* printGate = nullptr;  // held inside Print until opened
  bool sawCancelEvent = false;
};

class HeldCopy final : public PrintCopy {
 public:
  HeldCopy(std::string name, CopyPlan& plan, Journal& journal) : name_(std::move(name)), plan_(plan), journal_(journal) {}
  bool Load(platform::Storage&) override {
    journal_.Add(name_ + " load");
    if (plan_.loadGate) {
      EXPECT_TRUE(plan_.loadGate->Wait());
    }
    return plan_.loads;
  }
  std::int32_t Print(const PrintSettingsRecord&, const std::u16string& name, const PrintOffsets&,
                     PrintCancelEvent& cancel) override {
    journal_.Add(name_ + " print " + std::string(name.begin(), name.end()));
    if (plan_.printGate) {
      EXPECT_TRUE(plan_.printGate->Wait());
    }
    // A page loop would stop here after its sheet.
    plan_.sawCancelEvent = cancel.Take();
    return plan_.sawCancelEvent ? kCancelled : plan_.result;
  }

 private:
  std::string name_;
  CopyPlan& plan_;
  Journal& journal_;
};

class Source final : public PrintCopySource {
 public:
  Source(std::string name, CopyPlan& plan, Journal& journal) : name_(std::move(name)), plan_(plan), journal_(journal) {}
  bool SaveTempCopy(std::shared_ptr<platform::Storage>& saved) override {
    return platform::Succeeded(platform::CreateMemoryCompoundFile(
        platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &saved));
  }
  std::unique_ptr<PrintCopy> CreatePrintCopy() override { return std::make_unique<HeldCopy>(name_, plan_, journal_); }
  std::u16string DocumentName() override { return std::u16string(name_.begin(), name_.end()); }

 private:
  std::string name_;
  CopyPlan& plan_;
  Journal& journal_;
};

class Window final : public PrintErrorTarget {
 public:
  explicit Window(Journal& journal) : journal_(journal) {}
  bool PostPrintError(const PrintErrorRecord& record) override {
    journal_.Add("posted " + record.name + " " + std::to_string(record.error));
    return true;
  }

 private:
  Journal& journal_;
};

class PrintJobTest : public ::testing::Test {
 protected:
  // Queues a job the way the print member does.
  void Queue(const std::string& name, CopyPlan& plan) {
    auto job = std::make_unique<CPrintJob>(std::make_unique<Window>(journal_));
    Source source(name, plan, journal_);
    ASSERT_EQ(job->SaveTempCopy(source), 1);
    ASSERT_EQ(job->CreatePrintCopy(source), 1);
    ASSERT_TRUE(job->CreateThread(list_));
    list_.Add(std::move(job));
    list_.ResumeFirst();
  }
  // The count as the interface thread polls it, once it is at most n.
  [[nodiscard]] bool CountFallsTo(std::int16_t n) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (list_.GetJobCount() > n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  Journal journal_;
  CPrintJobList list_;
};

TEST(PrintJobResults, EachResultCodeMapsToItsErrorNumber) {
  const struct {
    std::int32_t result, error;
  } cases[] = {{0, 0},          {0x01010A2B, 0}, {0x01010A28, 1}, {0x01010A29, 2},
               {0x01010A2A, 3}, {0x01010A2C, 4}, {0x01010A2D, 5}, {0x01010A30, 6}, {-1, 6}};
  for (const auto& c : cases) EXPECT_EQ(CPrintJob::MapResult(c.result), c.error) << std::hex << c.result;
}

TEST_F(PrintJobTest, TheSecondJobWaitsUntilTheFirstRemovedItself) {
  Gate firstPrints;
  Gate secondPrints;
  CopyPlan first{.printGate = &firstPrints};
  CopyPlan second{.printGate = &secondPrints};
  Queue("one", first);
  ASSERT_TRUE(journal_.WaitFor("one print one"));
  Queue("two", second);
  EXPECT_EQ(list_.GetJobCount(), 2);
  ASSERT_NE(list_.JobAt(1), nullptr);
  EXPECT_TRUE(list_.JobAt(1)->IsSuspended());
  firstPrints.Open();
  ASSERT_TRUE(journal_.WaitFor("two print two"));
  EXPECT_TRUE(CountFallsTo(1));
  EXPECT_EQ(list_.GetJobCount(), 1);
  secondPrints.Open();
  EXPECT_TRUE(CountFallsTo(0));
  EXPECT_EQ(journal_.Lines(), (std::vector<std::string>{"one load", "one print one", "two load", "two print two"}));
}

TEST_F(PrintJobTest, ACancelDuringThePrintSetsTheEventAndEndsWithoutAMessage) {
  Gate prints;
  CopyPlan plan{.printGate = &prints};
  Queue("job", plan);
  ASSERT_TRUE(journal_.WaitFor("job print job"));
  list_.CancelCurrent();
  prints.Open();
  EXPECT_TRUE(CountFallsTo(0));
  EXPECT_TRUE(plan.sawCancelEvent);
  EXPECT_EQ(journal_.Lines(), (std::vector<std::string>{"job load", "job print job"}));
}

TEST_F(PrintJobTest, ACancelBeforeThePrintStartsPrintsNothingAndIsPosted) {
  // Cancelled while its copy loads: the event does not exist yet, and the
  // print must not start afterwards.
  Gate loads;
  CopyPlan running{.loadGate = &loads};
  Queue("loading", running);
  ASSERT_TRUE(journal_.WaitFor("loading load"));
  // A job that never started is cancelled by CancelAll too; the call returns with the list empty.
  CopyPlan waiting;
  Queue("queued", waiting);
  CPrintJob* loading = list_.JobAt(0);
  ASSERT_NE(loading, nullptr);
  std::thread cancel([this] { list_.CancelAll(); });
  // The load goes on only once the cancel has reached the job (it cannot end before).
  EXPECT_TRUE(CancelReaches(*loading));
  loads.Open();
  cancel.join();
  EXPECT_EQ(list_.GetJobCount(), 0);
  const std::vector<std::string> lines = journal_.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "posted loading 0"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "posted queued 0"), 1);
  for (const std::string& line : lines) EXPECT_EQ(line.find("print"), std::string::npos) << line;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "queued load"), 0);
}

TEST_F(PrintJobTest, AFailedLoadOrPrintIsPostedAndTheNextJobStillRuns) {
  CopyPlan unloadable{.loads = false};
  CopyPlan jammed{.result = 0x01010A2C};
  CopyPlan good;
  Queue("bad", unloadable);
  Queue("jam", jammed);
  Queue("good", good);
  EXPECT_TRUE(CountFallsTo(0));
  EXPECT_EQ(journal_.Lines(), (std::vector<std::string>{"bad load", "posted bad 302", "jam load", "jam print jam",
                                                        "posted jam 4", "good load", "good print good"}));
}

TEST_F(PrintJobTest, AJobThatCannotBeCopiedHasErrorThreeHundredOne) {
  struct NoCopy final : PrintCopySource {
    bool SaveTempCopy(std::shared_ptr<platform::Storage>&) override { return false; }
    std::unique_ptr<PrintCopy> CreatePrintCopy() override { return nullptr; }
    std::u16string DocumentName() override { return u"name"; }
  } source;
  CPrintJob job(nullptr);
  EXPECT_EQ(job.SaveTempCopy(source), 0);
  EXPECT_EQ(job.CreatePrintCopy(source), 0);
  EXPECT_EQ(job.ErrorNumber(), 301);
  EXPECT_EQ(job.Name(), "name");
}

// The list goes with its control: queued and running jobs are cancelled and
// their workers joined before it is gone.
TEST(PrintJobListEnd, AListWithJobsQueuedEndsCleanly) {
  Journal journal;
  Gate prints;
  CopyPlan running{.printGate = &prints};
  CopyPlan waiting;
  std::thread opener;
  {
    CPrintJobList list;
    for (auto* plan : {&running, &waiting}) {
      auto job = std::make_unique<CPrintJob>(std::make_unique<Window>(journal));
      Source source(plan == &running ? "running" : "waiting", *plan, journal);
      ASSERT_EQ(job->SaveTempCopy(source), 1);
      ASSERT_EQ(job->CreatePrintCopy(source), 1);
      ASSERT_TRUE(job->CreateThread(list));
      list.Add(std::move(job));
      list.ResumeFirst();
    }
    ASSERT_TRUE(journal.WaitFor("running print running"));
    // The print is let go only once the list's end has cancelled the job (it cannot end before).
    CPrintJob* printing = list.JobAt(0);
    ASSERT_NE(printing, nullptr);
    opener = std::thread([&prints, printing] {
      EXPECT_TRUE(CancelReaches(*printing));
      prints.Open();
    });
  }
  opener.join();
  EXPECT_TRUE(running.sawCancelEvent);
  const std::vector<std::string> lines = journal.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "posted waiting 0"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "waiting load"), 0);
}

}  // namespace
}  // namespace mavo::ovmavo
