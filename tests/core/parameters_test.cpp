/*
 * Checks that a WizardPara record survives the way into the parameter database and back, and that
 * damaged rows, passwords, files and databases are handled on that way. Several tests write rows
 * as text, read them into a fresh record with loaded() and compare its words. Loading also sets
 * globals such as gLan, gDNum, gaName and gSerialNB, so a check of those speaks of the latest
 * load.
 */
#include "core/credentials.h"
#include "core/globals.h"
#include "core/io/ionames.h"
#include "core/texts.h"
#include "support/panelfixture.h"

#include <QDir>
#include <QSqlQuery>

namespace {

// EveryWordIsSavedInItsPlace pairs these 20 names with its expected strings by index, so the two
// lists must keep the same order and length.
constexpr const char* numberRows[] = {"trigInDelay",   "exposeTime",   "sharp",     "contrast", "adjustPlus",
                                      "numFailDetect", "numAllDetect", "isPswUsed", "system1",  "system2",
                                      "system3",       "system4",      "system5",   "system6",  "system7",
                                      "system8",       "system9",      "system10",  "system11", "system12"};

class Parameters : public PanelFixture {
protected:
    void setRow(const QString& name, const QString& value) { ASSERT_TRUE(table().write(name, value)); }
    // An absent row reads as "missing", which tells it from a row that is present but empty.
    QString row(const QString& name) { return table().read(name).value_or("missing"); }
    static NameValueTable table() { return NameValueTable(parameterDatabase); }

    // Starts from a new record rather than para, so a word that was never saved cannot pass for
    // one that came back. It overwrites the globals that loading sets.
    static WizardPara loaded()
    {
        WizardPara fresh;
        fresh.LoadDatafromFile();
        return fresh;
    }

    // Collects count consecutive words from first on, so that a whole group can be compared at
    // once.
    static std::vector<int> run(const WizardPara& record, Word first, int count)
    {
        std::vector<int> values;
        for (int index = 0; index < count; ++index)
            values.push_back(record[first + index]);
        return values;
    }
};

} // namespace

TEST_F(Parameters, EveryWordIsSavedInItsPlace)
{
    // Each word holds its own number, so a word saved in the wrong place shows up as a wrong
    // number in the expected string.
    for (int word = 0; word < wordCount; ++word)
        para[static_cast<Word>(word)] = word;
    // The language is a global rather than a word of the record, so the loop above does not set
    // it.
    gLan = Language::TraditionalChinese;
    ASSERT_TRUE(para.SaveDatatoFile());

    const char* expected[] = {
        "56 57 58 59 60 61 62 63",
        "0 1 2 3",
        "16 17 18 19",
        "24 25 26 27",
        "8 9 10 11",
        "173 174 176 177 178 179 180 183",
        "32 33 34 35 36 37 38 39",
        "114",
        "101 116 110 112 111 175 126 120 153",
        "113 118 168 119 127 128 134 136 133 141 142 143 2 155 156 121 122 129",
        "135 145 123 146 147 148 149 150 124 152 151",
        "115 131 132",
        "4 5 12 13 20 21 28 29 138 184 139 278 140",
        "6 7 14 15 22 23 30 31 130 154 161 144",
        "164 165 166 169 92 93 94 167 95 171 157 211 158 159 96 97 98 99 100 181",
        "212 221 222 223 224 225 226 227 228 229 230 231 232 233 234 235 236 137 160 162",
        "213 214 215 216 217 218 219 220 185 182 40 41 42 43 44 45 46 47 312 170",
        "246 247 248 249 250 251 252 253 254 255 256 257 258 259 260 261 48 49 50 51",
        "279 280 281 282 283 284 285 286 295 296 297 298 299 300 301 302 52 53 54 55",
        "163 185 185 185 185 185 185 185 185 185 185 185 185 185 185 185 185 185 185 185",
    };
    for (std::size_t index = 0; index < std::size(numberRows); ++index)
        EXPECT_EQ(row(numberRows[index]), expected[index]) << numberRows[index];
}

TEST_F(Parameters, ASaveInsertsMissingRowsAndComesBackWhole)
{
    EXPECT_EQ(gLan, Language::English);
    // With the row gone an update alone would change nothing, so the save has to insert it.
    ASSERT_TRUE(table().remove("system4"));
    para[Word::AlarmArea] = 777;
    para[Word::ParameterGroup] = 3;
    para.SetOperatorPassword("secret");

    ASSERT_TRUE(para.SaveDatatoFile());
    ASSERT_TRUE(para.SaveAddFile());
    EXPECT_TRUE(loaded() == para);
}

TEST_F(Parameters, ASaveThatFailsHalfWayChangesNothingAndSaysSo)
{
    // In SQLite, FAIL stops the statement but neither undoes earlier changes nor ends the
    // transaction. Rows written before system9 therefore get their old values back only if the
    // save itself rolls back.
    QSqlQuery(parameters.handle())
        .exec("CREATE TRIGGER jam BEFORE UPDATE ON sysparam WHEN new.name = 'system9' "
              "BEGIN SELECT RAISE(FAIL, 'disk full'); END");
    const QString delays = row("trigInDelay");
    para[Word::Delay] = 99;

    EXPECT_FALSE(para.SaveDatatoFile());
    EXPECT_EQ(row("trigInDelay"), delays);
}

TEST_F(Parameters, GarbageGivesTheRepairedValues)
{
    // The four stand for text without numbers, negative numbers, an empty row and the largest int
    // in every place.
    for (const QString& garbage :
         {QString("\x01\xFF nonsense"), QString("-7 ").repeated(20), QString(), QString("2147483647 ").repeated(30)}) {
        for (const char* name : numberRows)
            setRow(name, name == QString("numFailDetect") ? "4 " + garbage : garbage);
        const WizardPara repaired = loaded();

        EXPECT_EQ(repaired[Word::TemplateCount], 10);
        EXPECT_EQ(repaired[Word::FilterSize], 3);
        EXPECT_EQ(repaired[Word::MaxOffset], 8000);
        EXPECT_TRUE(repaired.isOn(Word::DefectEnabled));
        EXPECT_EQ(gDNum, 2);
        EXPECT_EQ(gLan, Language::SimplifiedChinese);
        EXPECT_EQ(gaName[0], "开模到位");
    }

    // Prefixes count, so 0x10 gives 16 and 010 gives octal 8. Reading stops at "four", which
    // leaves 0 there and also in the fifth word, although a sound 5 follows.
    setRow("trigInDelay", "0x10 010 +3 four 5");
    EXPECT_EQ(run(loaded(), Word::Delay, 5), (std::vector{16, 8, 3, 0, 0}));
}

TEST_F(Parameters, EachFunctionDerivesItsDetectionsAndTriggers)
{
    // The first string goes into row numFailDetect and the second into system1. The length of
    // triggers decides how many trigger words are compared, and an empty onlySide means that the
    // record is not limited to one side.
    const struct {
        const char* functionAndSides;
        const char* semiAutomaticAndProduct;
        std::vector<int> enabled;
        std::vector<int> triggers;
        std::optional<Side> onlySide;
    } cases[] = {
        {"0", "0 1", {1, 1}, {0, 0}, {}},
        {"3", "1 0", {0, 1}, {0, 2}, {}},
        {"5", "0 1", {1, 1}, {0, 0}, {}},
        {"1 7", "0 1", {1, 1, 0, 0}, {0, 2}, Side::A},
        {"1 1", "0 0", {0, 0, 0, 1}, {0, 3}, Side::B},
        {"1 2", "0 1", {1, 1, 1, 1}, {0, 255}, {}},
        {"2 1", "0 1", {0, 0, 1, 1}, {3, 3}, Side::B},
        {"2 2", "1 1", {1, 1, 1, 1}, {255, 2}, {}},
        {"4", "0 1", {1, 0, 1}, {8, -1, 2}, {}},
        {"4", "0 0", {0, 0, 1}, {-1, -1, 2}, {}},
    };
    setRow("system8", "3 1 7");
    setRow("system9", "1 -1 0");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.functionAndSides) + " / " + c.semiAutomaticAndProduct);
        setRow("numFailDetect", c.functionAndSides);
        setRow("system1", c.semiAutomaticAndProduct);
        const WizardPara record = loaded();

        // The load just above has set gDNum, so comparing that many words also checks the number
        // of detections, which is 2, 3 or 4 here.
        EXPECT_EQ(run(record, Word::DetectionEnabled, gDNum), c.enabled);
        EXPECT_EQ(run(record, Word::TriggerInput, static_cast<int>(c.triggers.size())), c.triggers);
        EXPECT_EQ(record.onlySide(), c.onlySide);
    }
}

TEST_F(Parameters, ThePasswordIsOnlyEverStoredHashed)
{
    EXPECT_FALSE(para.MatchOperatorPassword("")) << "no password matches nothing";

    // A password stored in plain text is accepted on loading, and the next save has to replace it
    // by a hash that still matches.
    setRow("password", "older plain");
    const WizardPara upgraded = loaded();
    ASSERT_TRUE(upgraded.SaveDatatoFile());
    EXPECT_FALSE(row("password").contains("older"));
    EXPECT_TRUE(loaded().MatchOperatorPassword("older plain"));
    EXPECT_FALSE(loaded().MatchOperatorPassword("older"));
    // The stored text must not itself work as the password, or reading the database would be
    // enough to log in.
    EXPECT_FALSE(loaded().MatchOperatorPassword(row("password")));

    para.SetOperatorPassword("older plain");
    EXPECT_NE(para.storedPassword(), upgraded.storedPassword()) << "each has its own salt";
}

TEST_F(Parameters, NamesAndSerialNumbersAreLoadedBesideTheRecord)
{
    // Mixed line ends and a last line without one must give the same clean names; entries beyond
    // the file are empty.
    writeFile("name.txt", "一\r\ntwo\nthree");
    NameValueTable serials(serialNumberDatabase);
    // The second serial number is one digit short, so only one is counted below. The load also
    // writes the removed third row anew, as "0".
    ASSERT_TRUE(serials.write("serialNB0", "CAM000001") && serials.write("serialNB1", "CAM00001"));
    ASSERT_TRUE(serials.remove("serialNB2"));

    EXPECT_EQ(loaded()[Word::StoredSerialCount], 1);
    EXPECT_EQ(gSerialNB[0], "CAM000001");
    EXPECT_EQ(serials.read("serialNB2"), "0");
    EXPECT_EQ(QStringList(gaName.begin(), gaName.begin() + 4), (QStringList{"一", "two", "three", ""}));
}

TEST_F(Parameters, CredentialsLiveInAnOwnerOnlyFile)
{
    EXPECT_EQ(serviceAccessCode(), "6945");
    EXPECT_FALSE(QFile::permissions(credentialsFile) & (QFile::ReadGroup | QFile::ReadOther));

    writeFile(credentialsFile, R"({"serviceAccessCode": "1234"})");
    // The answer follows the file, so it is not kept from the first call.
    EXPECT_EQ(serviceAccessCode(), "1234");
}

TEST_F(Parameters, ADamagedDatabaseDoesNotOpenAndIsKeptAside)
{
    // Taken while the database is still whole; both the damaged variants and the template below
    // are made from it.
    const QByteArray sound = fileContent(parameterDatabase.path);
    parameters.close();
    // The last two leave the settings readable, and spoil only a camera's regions.
    for (const QByteArray& damaged : {QByteArray(), QByteArray(9000, 'x'), sound.left(5000), sound.chopped(1),
                                      sound.chopped(4096) + QByteArray(4096, 'x')}) {
        writeFile(parameterDatabase.path, damaged);
        EXPECT_FALSE(parameters.open(parameterDatabase));
    }

    // A template that lacks its last byte is refused as well, so a damaged database is not
    // replaced by another damaged one.
    writeFile(parameterDatabase.templatePath, sound.chopped(1));
    EXPECT_FALSE(replaceDamagedDatabase(parameterDatabase));
    writeFile(parameterDatabase.templatePath, sound);
    ASSERT_TRUE(replaceDamagedDatabase(parameterDatabase));
    EXPECT_TRUE(parameters.open(parameterDatabase));

    parameters.close();
    QFile::remove(parameterDatabase.path);
    // SQLite could take a journal beside the new database for its own and roll it back into it, so
    // the replacement has to clear it away.
    writeFile("PARAM.db-journal", "left over");
    ASSERT_TRUE(replaceDamagedDatabase(parameterDatabase));
    // The pattern asks for at least one character after PARAM.db, which leaves out the database
    // itself.
    EXPECT_EQ(QDir().entryList({"PARAM.db?*"}).size(), 1) << "only the file that was kept aside";
}
