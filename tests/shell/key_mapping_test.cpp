// The key groups of the key-mapping dialogs: which keys each offers, the
// setting and field of every key and label, and the copies both ways.
#include "shell/key_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/variables.h"
#include "support/fake_front_end.h"

namespace {

// Adds a variable store to the session where it has none, since the copy tests keep both the
// settings and the dialog fields as session variables.
class KeyMappingTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (SessVarStore(session) == nullptr)
            SessSetVarStore(session, VarStoreCreate());
    }
};

// Compares both names exactly, letter case included, so the spelling of .LABEL and .Label in the
// expected pairs matters.
bool HasPair(const std::vector<KeyMapPair>& pairs, const std::string& setting, const std::string& field)
{
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const KeyMapPair& p) { return p.setting == setting && p.field == field; });
}

TEST_F(KeyMappingTest, GroupsOfferTheirKeys)
{
    struct Case {
        const char* dialog;
        size_t pairs;
        const char* setting;
        const char* field;
        const char* absentSetting;
    };
    // A function key gives two pairs, one for its command and one for its label: 12 keys make 24,
    // and the Alt group without F6 makes 22. The letter groups have no labels: 26 letters less H,
    // I, J and M leave 22, and 26 letters with 10 digits make 36. The dialog name is found in
    // either case.
    const Case cases[] = {
        {"KEYSBASE", 24, "ZF01.BASE.LABEL", "KeysBase.F01.Label", nullptr},
        {"keysshft", 24, "ZF12.SHIFT", "KeysShft.F12", nullptr},
        {"KEYSCTRL", 24, "ZF07.CTRL.Label", "KeysCtrl.F07.Label", nullptr},
        {"KEYSALT", 22, "ZF05.ALT", "KeysAlt.F05", "ZF06.ALT"},
        {"KEYSATOZ", 22, "ZCTRL.Z", "KeysAtoZ.CtrlZ", "ZCTRL.H"},
        {"KEYSCTRLATOZ", 22, "ZCTRL.A", "KeysCtrlAtoZ.CtrlA", "ZCTRL.M"},
        {"KEYSALTATOZ", 36, "ZALT.9", "KeysAltAtoZ.Key9", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const KeyGroup* group = KeyGroupFind(c.dialog);
        ASSERT_NE(group, nullptr);
        std::vector<KeyMapPair> pairs = KeyGroupPairs(*group);
        EXPECT_EQ(pairs.size(), c.pairs);
        EXPECT_TRUE(HasPair(pairs, c.setting, c.field));
        if (c.absentSetting == nullptr)
            continue;
        // A prefix test, so that a label setting of the missing key, such as one starting with
        // ZF06.ALT, is caught as well.
        for (const KeyMapPair& p : pairs) {
            EXPECT_NE(p.setting.rfind(c.absentSetting, 0), 0u) << p.setting;
        }
    }
    std::vector<std::string> letters = KeyGroupKeys(*KeyGroupFind("KEYSATOZ"));
    for (const char* missing : {"H", "I", "J", "M"})
        EXPECT_EQ(std::find(letters.begin(), letters.end(), missing), letters.end()) << missing;
    EXPECT_EQ(KeyGroupFind("KEYSRCTL"), nullptr);
}

TEST_F(KeyMappingTest, CopiesGoThroughAsTyped)
{
    const KeyGroup& group = *KeyGroupFind("KEYSALT");
    VarSetValue(session, "ZF03.ALT", "FIND abc");
    VarSetValue(session, "ZF03.ALT.Label", "Find");
    // F6 is not offered by this group. Its setting is filled so that the copy out can be seen to
    // leave it alone.
    VarSetValue(session, "ZF06.ALT", "SWAP");
    KeyGroupCopyIn(session, group);
    EXPECT_STREQ(VarGetValue(session, "KeysAlt.F03"), "FIND abc");
    EXPECT_STREQ(VarGetValue(session, "KeysAlt.F03.Label"), "Find");

    // Blanks at both ends, a semicolon and a comma must survive the copy; nothing is trimmed or
    // split. The emptied label must replace the old "Find" and not be passed over as missing.
    VarSetValue(session, "KeysAlt.F03", "  ; odd text, kept  ");
    VarSetValue(session, "KeysAlt.F03.Label", "");
    VarSetValue(session, "KeysAlt.F06", "not offered");
    KeyGroupCopyOut(session, group);
    EXPECT_STREQ(VarGetValue(session, "ZF03.ALT"), "  ; odd text, kept  ");
    EXPECT_STREQ(VarGetValue(session, "ZF03.ALT.LABEL"), "");
    // The field KeysAlt.F06 was set, yet the setting keeps its value: the copy goes by the group's
    // pairs, not by whatever fields exist.
    EXPECT_STREQ(VarGetValue(session, "ZF06.ALT"), "SWAP");
}

} // namespace
