// "Import save": what the page accepts as a save, read by the save reader.
#include <gtest/gtest.h>

#include <string>

#include "savefile/save_import.hpp"

namespace rollbook {
namespace {

// `what` is printed when a case fails, `bytes` is the whole file offered, and `save` is the answer
// expected from readable_save.
struct ImportCase {
  const char* what;
  std::string bytes;
  bool save;
};

class Import : public ::testing::TestWithParam<ImportCase> {};

// The key must belong to the section's own profile: profilename2 makes Save2 a save, while
// profilename1 there does not. One known key is enough, whatever unknown keys stand beside it.
TEST_P(Import, TakesOnlyBytesWithAProfileSectionHoldingAKeyOfTheSave) {
  EXPECT_EQ(readable_save(GetParam().bytes), GetParam().save) << GetParam().what;
}

// Each refused case lacks one condition: a section from Save1 to Save4, a closed header, or a
// known key under it. Letter case does not matter in either name. The binary case passes its
// length, 14, because a string built from the bare literal would end at the first zero byte, after
// 8.
INSTANTIATE_TEST_SUITE_P(
    Files, Import,
    ::testing::Values(
        ImportCase{"the profile number alone", "[Save]\nprofile=\"2\"\n", false},
        ImportCase{"one profile", "[Save3]\nstrength=\"11\"\n", true},
        ImportCase{"CRLF and a byte-order mark", "\xEF\xBB\xBF[Save1]\r\nrq1=1\r\n", true},
        ImportCase{"a save after other sections", "[Other]\nx=1\n[Save4]\nmake10usevalue8=1\n",
                   true},
        ImportCase{"an empty profile section", "[Other]\nx=1\n[Save4]\n", false},
        ImportCase{"another program's INI with a Save1", "[Save1]\nwindow=3\nvolume=7\n", false},
        ImportCase{"another profile's name key", "[Save2]\nprofilename1=\"A\"\n", false},
        ImportCase{"its own name key", "[Save2]\nprofilename2=\"A\"\n", true},
        ImportCase{"a key of the save spelt in capitals, as the reader takes it",
                   "[Save3]\nSTRENGTH=\"11\"\n", true},
        ImportCase{"a key in capitals in a section in capitals", "[SAVE2]\nStrength=4\n", true},
        ImportCase{"a key of the save beside others", "[Save1]\nwindow=3\nmake1value1amount=2\n",
                   true},
        ImportCase{"an empty file", "", false},
        ImportCase{"other sections only", "hello=world\n[Other]\nx=1\n", false},
        ImportCase{"a fifth profile", "[Save5]\nstrength=1\n", false},
        ImportCase{"a header missing its ]", "[Save\nprofile=1\n", false},
        ImportCase{"the name inside a value", "name=\"[Save]\"\n", false},
        ImportCase{"binary bytes", std::string("\x89PNG\r\n\x1a\n\0\0[Sav", 14), false}));

}  // namespace
}  // namespace rollbook
