/*
 * Checks the marker list in memory: adding, the radius test, deletion and sorting by distance. The
 * calls are linked by state that the tests probe on purpose. A successful IsWithinRadius stores an
 * index that DelVector later uses, and SortVectorsByRange fills a separate copy that
 * GetSortedVector reads. The sort's reference point is shared by the whole class, and building a
 * store resets it. Tables run each case on a store of its own, so that no index or marker carries
 * over.
 */
#include <gtest/gtest.h>

#include <math.h>

#include <limits>
#include <vector>

#include "mapdata.h"
#include "vector_bits.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();
const float kRadius = 80.0f;

// Copies the list in its stored order. Comparing the result uses Vector's equality, under which
// NaN equals nothing and both zeros are equal, so cases with NaN compare bit patterns instead.
std::vector<Vector> MarkersOf(const CMapData& store)
{
    std::vector<Vector> markers;
    for (int i = 0; i < store.GetVectorCount(); ++i)
        markers.push_back(store.GetVector(i));
    return markers;
}

// The caller gives the count because the sorted copy can differ from the list; it must not exceed
// the number of markers last sorted.
std::vector<Vector> SortedMarkersOf(const CMapData& store, int count)
{
    std::vector<Vector> markers;
    for (int i = 0; i < count; ++i)
        markers.push_back(store.GetSortedVector(i));
    return markers;
}

// Goes through AddVector, so a marker equal to one already held is dropped and the store may end
// up shorter than the input.
void AddAll(CMapData& store, const std::vector<Vector>& markers)
{
    for (const Vector& v : markers)
        store.AddVector(v);
}

TEST(MapData, NewStoreIsEmpty)
{
    CMapData store;
    EXPECT_EQ(store.GetVectorCount(), 0);
    EXPECT_EQ(store.GetVersion(), 0);
    EXPECT_FALSE(store.IsWithinRadius(Vector(0, 0, 0), kRadius));
    // With no successful radius test before it, there is nothing to delete.
    EXPECT_FALSE(store.DelVector());
}

TEST(MapData, AddVectorRefusesOnlyEqualMarkers)
{
    struct Case
    {
        const char* name;
        Vector stored;
        Vector added;
        int count;
    };
    // Equality is that of floats and not of bits: the two zeros differ in their sign bit yet count
    // as one marker, while two NaNs with the same bits count as two. There is no tolerance either,
    // as the next float above 3 makes a new marker.
    const Case cases[] = {
        {"same point", Vector(1, 2, 3), Vector(1, 2, 3), 1},
        {"zero equals negative zero", Vector(0, 0, -0.0f), Vector(0, 0, 0), 1},
        {"one float step apart", Vector(1, 2, 3), Vector(1, 2, nextafterf(3.0f, 4.0f)), 2},
        {"other coordinate order", Vector(1, 2, 3), Vector(3, 2, 1), 2},
        {"NaN equals nothing", Vector(kNaN, 0, 0), Vector(kNaN, 0, 0), 2},
        {"infinities are equal", Vector(kInfinity, 0, 0), Vector(kInfinity, 0, 0), 1},
    };
    for (const Case& c : cases)
    {
        CMapData store;
        store.AddVector(c.stored);
        store.AddVector(c.added);
        EXPECT_EQ(store.GetVectorCount(), c.count) << c.name;
    }
}

TEST(MapData, AddVectorSearchesTheWholeList)
{
    CMapData store;
    // The repeated marker equals the second of three, so a comparison with just the first or the
    // last entry would let it in.
    AddAll(store, {Vector(1, 0, 0), Vector(2, 0, 0), Vector(3, 0, 0), Vector(2, 0, 0)});
    EXPECT_EQ(MarkersOf(store),
              (std::vector<Vector>{Vector(1, 0, 0), Vector(2, 0, 0), Vector(3, 0, 0)}));
}

// The distance is a 32-bit float, so every build gives the same answers here.
TEST(MapData, RadiusTestIsStrictInSinglePrecision)
{
    struct Case
    {
        const char* name;
        Vector marker;
        Vector pos;
        float radius;
        bool inside;
    };
    // The diagonal differs by 0, 48 and 64, and 2304 + 4096 = 6400 gives exactly 80, which is
    // outside. Comparisons with NaN are false, so any NaN means outside. With an infinite radius
    // the size of the squares decides: 1e18 squared is 1e36 and fits a float, but 1e30 squared
    // overflows to infinity, and infinity is not less than infinity.
    const Case cases[] = {
        {"exactly 80 away", Vector(0, 0, 0), Vector(80, 0, 0), kRadius, false},
        {"79.99 away", Vector(0, 0, 0), Vector(79.99f, 0, 0), kRadius, true},
        {"exactly 80 along a diagonal", Vector(10, 20, 30), Vector(10, 68, 94), kRadius, false},
        {"one float step inside", Vector(0, 0, 0), Vector(0, 0, nextafterf(80.0f, 0.0f)), kRadius,
         true},
        {"one float step outside", Vector(0, 0, 0), Vector(nextafterf(80.0f, 100.0f), 0, 0),
         kRadius, false},
        // 79.9999975 exactly, but the squares sum to 6400 in single precision.
        {"rounds up to 80", Vector(0, 0, 0), Vector(56.0f, 57.131424f, 0), kRadius, false},
        {"at the marker with radius 0", Vector(5, 5, 5), Vector(5, 5, 5), 0.0f, false},
        {"position not a number", Vector(0, 0, 0), Vector(kNaN, 0, 0), kRadius, false},
        {"radius not a number", Vector(0, 0, 0), Vector(0, 0, 0), kNaN, false},
        {"marker not a number", Vector(0, kNaN, 0), Vector(0, 0, 0), kRadius, false},
        {"infinite radius", Vector(0, 0, 0), Vector(1e18f, 0, 0), kInfinity, true},
        {"squares overflow to infinity", Vector(0, 0, 0), Vector(1e30f, 0, 0), kInfinity, false},
        {"infinitely far", Vector(0, 0, 0), Vector(kInfinity, 0, 0), kInfinity, false},
    };
    for (const Case& c : cases)
    {
        CMapData store;
        store.AddVector(c.marker);
        EXPECT_EQ(store.IsWithinRadius(c.pos, c.radius), c.inside) << c.name;
    }
}

// DelVector removes the marker of the last successful radius test and keeps
// its index.
TEST(MapData, DelVectorRemovesTheMarkerLastFound)
{
    // The points lie 1000 apart, so a probe with radius 80 finds at most one of them.
    const Vector a(0, 0, 0), b(1000, 0, 0), c(2000, 0, 0);
    // The probes run in order, then DelVector is called once for each entry of deletions, which
    // holds the answer expected from that call.
    struct Case
    {
        const char* name;
        std::vector<Vector> markers;
        std::vector<Vector> probes;
        std::vector<bool> deletions;
        std::vector<Vector> remaining;
    };
    // In the third case the probe finds b at index 1. Deleting b moves c to index 1, so the second
    // call removes c; one marker is then left, index 1 is past the end and the third call answers
    // false.
    const Case cases[] = {
        {"overlapping spheres find the first",
         {a, Vector(10, 0, 0)},
         {Vector(5, 0, 0)},
         {true},
         {Vector(10, 0, 0)}},
        {"a failed test keeps the index", {a, b, c}, {c, Vector(5000, 0, 0)}, {true}, {a, b}},
        {"the next marker moves into the index", {a, b, c}, {b}, {true, true, false}, {a}},
        {"the last marker leaves the index past the end", {a, b}, {b}, {true, false}, {a}},
        {"the latest success counts", {a, b, c}, {c, a}, {true}, {b, c}},
        {"no successful test", {a}, {b}, {false}, {a}},
    };
    for (const Case& test : cases)
    {
        CMapData store;
        AddAll(store, test.markers);
        // The answer is not needed here; the call is made for the index it stores.
        for (const Vector& probe : test.probes)
            store.IsWithinRadius(probe, kRadius);
        for (size_t i = 0; i < test.deletions.size(); ++i)
            EXPECT_EQ(store.DelVector(), test.deletions[i]) << test.name << ", deletion " << i;
        EXPECT_EQ(MarkersOf(store), test.remaining) << test.name;
    }
}

TEST(MapData, ClearAllVectorsForgetsTheFoundMarker)
{
    CMapData store;
    AddAll(store, {Vector(0, 0, 0), Vector(1000, 0, 0)});
    // Stores index 0, the place that the marker added after the clearing will take.
    ASSERT_TRUE(store.IsWithinRadius(Vector(0, 0, 1), kRadius));
    store.ClearAllVectors();
    EXPECT_EQ(store.GetVectorCount(), 0);
    store.AddVector(Vector(1, 1, 1));
    // Were the old index kept, this call would remove the new marker, which no radius test has
    // found.
    EXPECT_FALSE(store.DelVector());
    EXPECT_EQ(store.GetVectorCount(), 1);
}

TEST(MapData, SortVectorsByRangeOrdersACopyNearestFirst)
{
    // The reference point is not the origin, so sorting by a marker's distance from the origin
    // would give another order.
    const Vector p(5, 5, 5);
    // The distances 10.9 and 10.2 differ by less than 1. A comparison that cut the distances or
    // their difference to an integer would see them as equal and could leave them in the wrong
    // order.
    const Vector d30 = p + Vector(30, 0, 0), d10 = p + Vector(0, 10, 0),
                 d20 = p + Vector(0, 0, -20), d10_9 = p + Vector(10.9f, 0, 0),
                 d10_2 = p + Vector(0, -10.2f, 0), far = p + Vector(0, 0, 1e6f),
                 unordered = Vector(kNaN, 0, 0);
    struct Case
    {
        const char* name;
        std::vector<Vector> markers;
        std::vector<Vector> sorted;
    };
    const Case cases[] = {
        {"three distances", {d30, d10, d20}, {d10, d20, d30}},
        {"close distances", {d10_9, d10_2}, {d10_2, d10_9}},
        {"one marker", {d30}, {d30}},
        {"not a number sorts last", {unordered, far, d10}, {d10, far, unordered}},
    };
    for (const Case& c : cases)
    {
        CMapData store;
        AddAll(store, c.markers);
        store.SortVectorsByRange(p);
        // Bits are compared because the NaN marker would not equal itself.
        for (size_t i = 0; i < c.sorted.size(); ++i)
            EXPECT_EQ(BitsOf(store.GetSortedVector(static_cast<int>(i))), BitsOf(c.sorted[i]))
                << c.name << ", entry " << i;
        // Sorting works on the copy: the list keeps its order, and with it the index that
        // DelVector uses.
        for (size_t i = 0; i < c.markers.size(); ++i)
            EXPECT_EQ(BitsOf(store.GetVector(static_cast<int>(i))), BitsOf(c.markers[i]))
                << c.name << ", list entry " << i;
    }
}

TEST(MapData, SortedCopyIsNotKeptInStep)
{
    CMapData store;
    AddAll(store, {Vector(20, 0, 0), Vector(10, 0, 0)});
    store.SortVectorsByRange(Vector(0, 0, 0));
    // Finds the marker at 10, which is the second of the list but the first of the sorted copy.
    ASSERT_TRUE(store.IsWithinRadius(Vector(10, 0, 0), 1.0f));
    ASSERT_TRUE(store.DelVector());
    store.AddVector(Vector(1, 0, 0));
    // The copy still shows the deleted marker and lacks the new one. A caller must sort again
    // after each change of the list before reading it.
    EXPECT_EQ(SortedMarkersOf(store, 2), (std::vector<Vector>{Vector(10, 0, 0), Vector(20, 0, 0)}));

    store.SortVectorsByRange(Vector(0, 0, 0));
    EXPECT_EQ(SortedMarkersOf(store, 2), (std::vector<Vector>{Vector(1, 0, 0), Vector(20, 0, 0)}));
}

TEST(MapData, ReferencePointIsClassWide)
{
    CMapData first;
    first.SortVectorsByRange(Vector(1, 2, 3));
    EXPECT_EQ(CMapData::vTempPlayerVec, Vector(1, 2, 3));
    CMapData second;
    // Building the second store has set the shared point back to zero, even though the first store
    // had just sorted by its own.
    EXPECT_EQ(CMapData::vTempPlayerVec, Vector(0, 0, 0));
}

TEST(MapData, VectorRangeCompareSignsByDistance)
{
    // Set by hand, as no sort runs here. No store may be built between this line and the
    // comparisons, since that would reset the point.
    CMapData::vTempPlayerVec = Vector(100, 0, 0);
    // Seen from (100, 0, 0) the distances are 10, 50, 10 and NaN.
    const Vector nearer(90, 0, 0), farther(100, 0, 50), sameDistance(100, -10, 0),
        unordered(0, 0, kNaN);
    struct Case
    {
        const char* name;
        Vector a;
        Vector b;
        int sign;
    };
    // NaN distances rank behind all numbers and equal to each other. Without such a rule the
    // answers would contradict themselves, and a sort needs a consistent order.
    const Case cases[] = {
        {"nearer first", nearer, farther, -1},
        {"farther first", farther, nearer, 1},
        {"equal distances", nearer, sameDistance, 0},
        {"not a number after a number", unordered, farther, 1},
        {"a number before not a number", farther, unordered, -1},
        {"two not a number", unordered, unordered, 0},
    };
    for (const Case& c : cases)
    {
        int result = CMapData::VectorRangeCompare(&c.a, &c.b);
        // Only the sign of the result has a meaning, so it is reduced to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name;
    }
}
} // namespace
