/*
 * Feeds XML text to LocationData::Parse and checks what comes out and what is refused. The result
 * tests false on failure and the reason lands in the caller's string, so the tests either print
 * that string or search it. A small hand-written record covers lookups and their fallbacks, a
 * table covers broken and oversized text, and the shipped location files are read from the source
 * tree at the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "meta/LocationData.h"

namespace {

// Two infos share buildIndex 1: the first has an empty button list, the second has two entries
// that both carry buildButtonIndex 7. A lookup that took the first match by buildIndex, or that
// trusted buildButtonIndex, would give other positions than the tests expect.
const char* kRecord = R"(<?xml version="1.0"?>
<LocationData>
  <buildingInfos>
    <LocationDataBuildingInfo><buildIndex>0</buildIndex><spawnPoint><x>-3</x><y>2.5</y><z>0</z></spawnPoint>
      <buildButtonInfos>
        <BuildButtonInfo><buildButtonIndex>0</buildButtonIndex><buildButtonPosition><x>9</x><y>9</y></buildButtonPosition></BuildButtonInfo>
        <BuildButtonInfo><buildButtonIndex>1</buildButtonIndex><buildButtonPosition><x>-3</x><y>1</y></buildButtonPosition></BuildButtonInfo>
      </buildButtonInfos></LocationDataBuildingInfo>
    <LocationDataBuildingInfo><buildIndex>1</buildIndex><spawnPoint><x>3</x><y>2.5</y></spawnPoint><buildButtonInfos/></LocationDataBuildingInfo>
    <LocationDataBuildingInfo><buildIndex>1</buildIndex><spawnPoint><x>0</x><y>0</y></spawnPoint>
      <buildButtonInfos>
        <BuildButtonInfo><buildButtonIndex>7</buildButtonIndex><buildButtonPosition><x>5</x><y>5</y></buildButtonPosition></BuildButtonInfo>
        <BuildButtonInfo><buildButtonIndex>7</buildButtonIndex><buildButtonPosition><x>6</x><y>6</y></buildButtonPosition></BuildButtonInfo>
      </buildButtonInfos></LocationDataBuildingInfo>
  </buildingInfos>
  <stealingPoints><Vector3><x>1</x><y>2</y><z>3</z></Vector3></stealingPoints>
</LocationData>)";

}  // namespace

TEST(LocationDataTest, ReadsSpotsButtonsAndDigSpots) {
  std::string error;
  auto d = LocationData::Parse(kRecord, &error);
  ASSERT_TRUE(d) << error;
  ASSERT_EQ(d->buildingInfos.size(), 3u);
  EXPECT_FLOAT_EQ(d->SpawnPoint(0)->y, 2.5f);
  EXPECT_FALSE(d->SpawnPoint(3));  // a spot the record does not have
  ASSERT_EQ(d->stealingPoints.size(), 1u);
  EXPECT_FLOAT_EQ(d->stealingPoints[0].z, 3.0f);

  engine::Vector3 spot{-3, 2.5f, 0};
  EXPECT_FLOAT_EQ(d->BuildButtonPosition(0, 0, spot).x, -3.0f);  // level 0: the spot itself
  EXPECT_FLOAT_EQ(d->BuildButtonPosition(0, 1, spot).y, 1.0f);   // entry 1
  EXPECT_FLOAT_EQ(d->BuildButtonPosition(0, 2, spot).y, 2.5f);   // no entry 2: the spot
  // Spot 1: the first info with buttons (the list position and buildButtonIndex are not read).
  EXPECT_FLOAT_EQ(d->BuildButtonPosition(1, 1, {}).x, 6.0f);
  // No info has buildIndex 4, so the position passed in comes back.
  EXPECT_FLOAT_EQ(d->BuildButtonPosition(4, 1, {7, 7, 0}).x, 7.0f);
}

TEST(LocationDataTest, RefusesBrokenAndOversizedRecords) {
  // Each text must fail for its own reason, so why is a fragment of the expected message. 1e40 is
  // beyond the float range (about 3.4e38), and 99999999999 does not fit in 32 bits.
  struct Case {
    std::string text;
    std::string why;
  } cases[] = {
      {"<nope/>", "root"},
      {"<LocationData><buildingInfos>", "not XML"},
      {"<LocationData><stealingPoints><Vector3><x>1e40</x></Vector3></stealingPoints></LocationData>", "coordinate"},
      {"<LocationData><stealingPoints><Vector3><x>nan</x></Vector3></stealingPoints></LocationData>", "coordinate"},
      {"<LocationData><buildingInfos><LocationDataBuildingInfo><buildIndex>99999999999</buildIndex>"
       "</LocationDataBuildingInfo></buildingInfos></LocationData>",
       "integer"},
      {std::string(LocationData::kMaxTextBytes + 1, ' '), "larger"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LocationData::Parse(c.text, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
  std::string many = "<LocationData><stealingPoints>";
  // The <= writes one point more than the limit, the smallest count that must be refused.
  for (size_t i = 0; i <= LocationData::kMaxStealingPoints; ++i) many += "<Vector3/>";
  many += "</stealingPoints></LocationData>";
  std::string error;
  EXPECT_FALSE(LocationData::Parse(many, &error));
  // Deep nesting is just ignored content.
  std::string deep = "<LocationData>" + std::string(100000, 'x') + "</LocationData>";
  EXPECT_TRUE(LocationData::Parse(deep, &error)) << error;
}

TEST(LocationDataTest, ShippedLocationsHoldTheirSpotsAndFourDigSpots) {
  for (int n = 1; n <= 3; ++n) {
    std::ifstream f(std::string(MATCH3_SOURCE_DIR) + "/content/bundles/Android/Locations/location" + std::to_string(n) +
                    "/texts/LocationData.xml");
    std::stringstream s;
    s << f.rdbuf();
    std::string error;
    auto d = LocationData::Parse(s.str(), &error);
    ASSERT_TRUE(d) << n << ": " << error;
    // Location 1 has four building spots, the later ones five. The record holds one info for each
    // spot.
    EXPECT_EQ(d->buildingInfos.size(), n == 1 ? 4u : 5u);
    EXPECT_EQ(d->stealingPoints.size(), 4u);
  }
}
