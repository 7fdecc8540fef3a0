/*
 * Checks how a camera's regions travel between CammerSingleton and its table, cammer2. Rows are
 * put in as text, loaded into store, saved again and compared as text. Row detectN starts with the
 * number of regions of detection N, and ROIN-i holds region i. A load that meets damage returns
 * false but keeps what it could read, whereas a save takes effect as a whole or not at all.
 */
#include "inspection/cammersingleton.h"

#include "support/panelfixture.h"

#include <QSqlQuery>

namespace {

const cv::Size imageSize(960, 540);
// What a default region is saved as, and also what replaces a region whose row is absent or has an
// unusable number of points.
const QString defaultRow = "3 25 100 0 1 0 0 50 50 100 100";

struct RegionStore : PanelFixture {
    void put(const QString& name, const QString& value) { ASSERT_TRUE(table.write(name, value)); }
    QString row(const QString& name) const { return table.read(name).value_or("missing"); }
    void run(const QString& statement) { ASSERT_TRUE(QSqlQuery(parameters.handle()).exec(statement)); }

    NameValueTable table{parameters.handle(), "cammer2"};
    CammerSingleton store{2};
};

TEST_F(RegionStore, SavesSoundRowsAsTheyCameAndMendsTheOthers)
{
    const struct {
        // An empty mended means that the row has to come back exactly as it was stored.
        QString stored, mended = {};
    } cases[] = {
        {"5 -40 5200 9 1 3 0 10 20 300 400"},
        {"3 25 100 0 4 0 0 200 150 2621490"},
        {"3 25 100 0 4 0 0 200 150 4294967295"},
        {"3 25 100 1 2 0 3 10 10 60 10 30 50 "},
        {"3 25 100 77 3 0 "},
        {"3 25 100 0 1 4 0 -5 1 4000 050", "3 25 100 0 1 0 0 3 3 1917 50"},
        {"1 2 3 4 2 -1 2 0 5000", "1 2 3 4 2 0 2 3 1077 3 3 "},
        {"1 2 3 4 2 1 0", defaultRow},
        {"1 2 3 4 2 1 9000 10 10", defaultRow},
        {"rubbish", "0 0 0 0 0 0 "},
    };
    const int count = std::size(cases);
    // Announces one region more than there are rows, so the last one has to be made up and the
    // load returns false.
    put("detect7", QString("%1 0 2").arg(count + 1));
    for (int i = 0; i < count; ++i)
        put(QString("ROI7-%1").arg(i), cases[i].stored);

    EXPECT_FALSE(store.LoadDatafromFile(imageSize));
    // Stored corners count two to an image point, so 10 20 becomes 5 10. The mended rows above fit
    // this: coordinates are held between 3 and 1917 or 1077, which is 3 short of twice 960 and
    // twice 540.
    EXPECT_EQ(store.regions[7][0].area(), cv::Rect(5, 10, 146, 190));
    // One number holds both radii: 2621490 is 40 * 65536 + 50.
    EXPECT_EQ(*store.regions[7][1].circle(), Circle({200, 150}, 50, 40));
    // The default row's 50 to 100 becomes 25 to 50, which is 26 points with both ends.
    EXPECT_EQ(store.regions[7][count].mask().size(), cv::Size(26, 26));

    // Empties the table, so that the rows compared below can only come from the save.
    run("DELETE FROM cammer2");
    ASSERT_TRUE(store.SaveDatatoFile());
    EXPECT_EQ(row("detect7"), "11 0 2 0 0 0 0 0 0");
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(row(QString("ROI7-%1").arg(i)), cases[i].mended.isEmpty() ? cases[i].stored : cases[i].mended);
    EXPECT_EQ(row("ROI7-10"), defaultRow);
}

TEST_F(RegionStore, LoadsWhatItCanOfADamagedTable)
{
    run("DELETE FROM cammer2");
    put("detect2", "1");
    // Either count is refused and leaves detection 1 without regions, yet detection 2 still gets
    // its one.
    for (const char* count : {"51", "-1"}) {
        put("detect1", count);
        EXPECT_FALSE(store.LoadDatafromFile(imageSize));
        EXPECT_EQ(store.regionCount(1), 0);
        EXPECT_EQ(store.regionCount(2), 1);
    }
    // The table was emptied above, so the load itself has added this row.
    EXPECT_EQ(row("detect0"), "0");

    run("DROP TABLE cammer2");
    EXPECT_FALSE(store.LoadDatafromFile(imageSize));
    // Without a table the store ends up like a new one, with nothing left of the earlier loads.
    EXPECT_EQ(store, CammerSingleton(2));
    EXPECT_FALSE(store.SaveDatatoFile());
}

TEST_F(RegionStore, NoRegionIsLostUnnoticed)
{
    for (const char* damage : {
             "DELETE FROM cammer2 WHERE name = 'detect1'",
             "DELETE FROM cammer2 WHERE name = 'ROI1-1'",
             "UPDATE cammer2 SET value = 'rubbish' WHERE name = 'detect1'",
             "UPDATE cammer2 SET value = '1' WHERE name = 'detect1'",
             "UPDATE cammer2 SET value = '3 25 100 0 1 0 0 50 50 100' WHERE name = 'ROI1-0'",
             "UPDATE cammer2 SET value = '3 25 100 0 2 0 0' WHERE name = 'ROI1-0'",
         }) {
        store.regions[1].assign(2, {});
        // Saving and loading the two regions first proves the starting point sound, so the false
        // below comes from the damage alone.
        ASSERT_TRUE(store.SaveDatatoFile() && store.LoadDatafromFile(imageSize));
        run(damage);
        EXPECT_FALSE(store.LoadDatafromFile(imageSize)) << damage;
    }
}

TEST_F(RegionStore, SavesEverythingOrNothing)
{
    store.regions[0].resize(3);
    store.regions[1].resize(3);
    ASSERT_TRUE(store.SaveDatatoFile());

    // Detection 0 shrinks and detection 1 grows, so the save has rows to drop as well as rows to
    // add.
    store.regions[0].resize(1);
    store.regions[1].resize(4);
    // Refuses inserts only, and FAIL does not undo what went before, so deletions and updates
    // already made have to be rolled back by the save.
    run("CREATE TRIGGER full BEFORE INSERT ON cammer2 BEGIN SELECT RAISE(FAIL, 'full'); END");
    EXPECT_FALSE(store.SaveDatatoFile());
    EXPECT_EQ(row("detect0"), "3 0 0 0 0 0 0 0 0");
    EXPECT_EQ(row("ROI0-2"), defaultRow);

    run("DROP TRIGGER full");
    EXPECT_TRUE(store.SaveDatatoFile());
    // Once the save succeeds, the rows beyond the new count are gone too.
    EXPECT_EQ(row("ROI0-1"), "missing");
    EXPECT_EQ(row("ROI1-3"), defaultRow);
}

TEST_F(RegionStore, ComparesByWhatIsSaved)
{
    store.regions[1] = {Region(), Region(Circle({99, 99}, 50), imageSize),
                        Region(RePolygon(QPolygon({{10, 10}, {60, 10}, {30, 50}})), imageSize)};
    using Change = void (*)(CammerSingleton&);
    // True marks a change that the comparison has to see. Being selected is not saved, so it must
    // not make two stores differ.
    const std::pair<Change, bool> cases[] = {
        {[](CammerSingleton& copy) { copy.regions[1][0].SetSelected(true); }, false},
        {[](CammerSingleton& copy) { copy.cavityOutput[3] = 1; }, false},
        {[](CammerSingleton& copy) { copy.cavityOutput[2] = 1; }, true},
        {[](CammerSingleton& copy) { copy.cavityFlags[1][7] = cavityChecked; }, true},
        {[](CammerSingleton& copy) { copy.regions[1][0].p3++; }, true},
        {[](CammerSingleton& copy) { copy.regions[1][0].function = RegionFunction::Spot; }, true},
        {[](CammerSingleton& copy) { copy.regions[1][0].rectangle()->viewRect.translate(1, 0); }, true},
        {[](CammerSingleton& copy) { copy.regions[1][1].circle()->innerRadius++; }, true},
        {[](CammerSingleton& copy) { copy.regions[1][2].polygon()->vertices[2].rx()++; }, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CammerSingleton copy = store;
        cases[i].first(copy);
        EXPECT_EQ(copy != store, cases[i].second) << i;
    }
}

} // namespace
