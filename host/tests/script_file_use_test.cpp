// Two documents and one file, as scripts open and save it by name: the
// document that edits the file holds it; the other reads it as it is and
// cannot save over it until the first lets go.

#include <gtest/gtest.h>

#include <string>

#include "host/tests/script_output_fixture.h"
#include "host/tests/second_control.h"

namespace mavo::host {
namespace {

using testing::kTextOf;

class ScriptFileUse : public testing::SecondControlTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=file-use"); }
};

// Other opens the file Control saved: read as it is (1), or, with load mode 4
// and no host to answer the question, not at all (20); its saves are
// refused. Control opening its own file again keeps it and saves; once it
// closes the file Other opens it for editing, and Control in turn reads it as
// it is.
TEST_F(ScriptFileUse, ASecondDocumentReadsAFileTheFirstEditsAndCannotSaveOverIt) {
  const std::string file = Folder() + "/shared.omd";
  const std::string out = Run(std::string(kTextOf) +
                              "local a = Control.Document\n"
                              "local b = Other.Document\n"
                              "local f = '" + file + "'\n"
                              "a.Edit:Insert('first')\n"
                              "out('saved', a:SaveAs(f))\n"
                              "b.Edit:Insert('mine')\n"
                              "out('asked', b:Load(f, nil, 0, nil, false, false, false, 4), text(b))\n"
                              "out('shared', b:Load(f), text(b))\n"
                              "b.Edit:Insert('x')\n"
                              "out('b saves', string.format('0x%08X', b:Save()), string.format('0x%08X', b:SaveAs(f)))\n"
                              "out('a again', a:Load(f), text(a))\n"
                              "a.Edit:Insert('+')\n"
                              "out('a saves', a:Save())\n"
                              "out('closed', a:Close())\n"
                              "out('b edits', b:Load(f), text(b))\n"
                              "out('a reads', a:Load(f))\n"
                              "b.Edit:Insert('!')\n"
                              "out('b saves', b:Save())\n");
  EXPECT_EQ(out,
            "saved\t0\n"
            "asked\t20\tmine\n"
            "shared\t1\tfirst\n"
            "b saves\t0x01010867\t0x01010867\n"
            "a again\t0\tfirst\n"
            "a saves\t0\n"
            "closed\t0\n"
            "b edits\t0\tfirst+\n"
            "a reads\t1\n"
            "b saves\t0\n");
}

}  // namespace
}  // namespace mavo::host
