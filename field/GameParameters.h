// The one shared object of board tuning values: durations in seconds, speeds and distances in
// world units (one cell is one unit), scales as factors, and a few switches. Built from the
// defaults below, or from "gameParameters.json" in the streaming-assets folder when it exists.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/Json.h"

// fallSpeed is exactly five speeds; any other length is a reading error.
template <>
struct engine::json::Codec<std::array<float, 5>> {
  static void Read(const Json& j, std::array<float, 5>& out);
  // Emits the five elements in index order, the shape that Read accepts.
  static Json Write(const std::array<float, 5>& v);
};

// A new tuning value needs a member with its default and a line in Fields() under the same name;
// one that opens a panel group also goes into GroupStarts(). The defaults live in the member
// initialisers, which DefaultParameters() uses by plain construction.
class GameParameters {
 public:
  // The shared object; read from the file on first use.
  static GameParameters& Instance();
  // Replaces the shared object (tests and the tuning panel's reload).
  static void SetInstance(std::unique_ptr<GameParameters> parameters);
  // Builds a separate object and leaves the shared one alone; a reload passes the result to
  // SetInstance(). Without a usable file it gives the defaults, not null.
  static std::unique_ptr<GameParameters> Load();
  static std::unique_ptr<GameParameters> DefaultParameters();
  // Shared object back to the defaults, and saved.
  static void Reset();
  // Lays the text over a default object, so a field the parse does not touch keeps its default.
  // Unlike Load(), it lets parse errors out to the caller, and the half-filled object is freed.
  static std::unique_ptr<GameParameters> FromJson(std::string_view json);
  // The streaming-assets folder + "/gameParameters.json".
  static std::string ParametersPath();
  // Names of the fields that begin the tuning panel's groups, in order.
  static const std::vector<std::string_view>& GroupStarts();

  // Static, so it is not part of an object: Fields() does not list it and operator== does not
  // compare it.
  static constexpr engine::Vector3 lightDirection{0.1f, 0.1f, 0.0f};  // no board code reads it

  // Writes this object, shared or not, to the one ParametersPath(). False means that the error was
  // logged; the values in memory stay as they are.
  bool Save() const;
  std::string ToJson() const;

  float timeScale = 1.0f;
  float shadowAlpha = 0.2f;
  // Speeds rise from 5 to 15 cells per second, so one cell takes 0.2 s at the first and about
  // 0.067 s at the last. Another count needs a new array type here and a codec for it.
  std::array<float, 5> fallSpeed = {5, 8, 11, 13, 15};
  float moveWaitingTime = 0.001f;
  float diagonalUpMoveWaitingTime = 0.001f;
  float diagonalFallSpeedMult = 1.2f;
  float maxIdleTime = 0.08f;
  float maxMatchTime = 0.3f;
  float maxFlyZ = 0.15f;
  float swipeTime = 0.2f;
  bool freeMove = false;
  bool createBonuses = true;
  float createStartBonusDelay = 0.2f;
  float lineActivationDelay = 0.18f;
  float lineBoosterActivationDelay = 0.18f;
  float airplaneComboStartSpeed = 4.0f;
  float airplaneComboBonusRotateSpeed = 1.3f;
  float airplaneComboBonusDistance = 0.5f;
  // As a multiplier, zero removes the term it scales; any other value brings it back.
  float airplaneComboDistanceZMult = 0.0f;
  float colorBombEffectDelay = 0.1f;
  float colorBombEffectFlyTime = 0.3f;
  float colorBombEffectEachCellDelay = 0.08f;
  float colorBombHitDelay = 0.3f;
  float colorBonusActivationDelay = 0.05f;
  float bombsComboScaleTime = 0.5f;
  float bombsComboAdditionalScale = 1.0f;
  float bombsComboTimeScale = 4.0f;
  // Counted from the same moment, 0.6 s outlasts the 0.5 s of bombsComboScaleTime by 0.1 s; keep
  // that gap in mind when changing either.
  float bombsComboActivationDelay = 0.6f;
  float barrelOfHoneyAirplaneDelay = 0.24f;
  float airplaneTakeOffRadius = 0.4f;
  float airplaneTakeOffTime = 0.5f;
  float airplaneStartSpeed = 1.5f;
  float airplaneSpeedIncrease = 25.0f;
  float airplaneMaxSpeed = 15.0f;
  float flyDurationOfFlyingBonus = 1.2f;
  float highlightDelay = 0.05f;
  float highlightTime = 0.5f;
  float highlightHelpTime = 2.0f;
  float highlightForce = 0.9f;
  float highlightScale = 1.1f;
  float idleBonusTime = 2.0f;
  float idleBonusRotation = 3.0f;
  float idleBonusScale = 1.1f;
  float hitTime = 0.2f;
  float hitScale = 1.1f;
  float minFlyX = 0.8f;
  float maxFlyY = 1.2f;
  float chipDeformationOffset = 0.2f;
  float maxDeformationX = 1.2f;
  float minDeformationY = 0.8f;
  float bounceInTime = 0.1f;
  float bounceOutTime = 0.07f;
  // The spelling is part of the file format: the same name is the key in Fields() and an entry in
  // GroupStarts(), so all three change together, and files saved under the old key no longer
  // match.
  float damageRecievedTime = 0.4f;
  float chipDieDelay = 0.01f;
  float makeBonusTime = 0.2f;
  float makeComboTime = 0.15f;
  float combinationRemoveDataDelay = 0.1f;
  float lineRemoveDelay = 0.03f;
  float lineBoosterRemoveDelay = 0.055f;
  float chipDataRemoveDelay = 0.1f;
  // The delays by kind from here to flowerDataRemoveDelay are separate fields even where they
  // share 0.16, so changing one leaves the others. Bulbs (0.36), shutter (0.25) and flower (0.3)
  // differ.
  float chainDataRemoveDelay = 0.16f;
  float snailDataRemoveDelay = 0.16f;
  float cloudDataRemoveDelay = 0.16f;
  float iceDataRemoveDelay = 0.16f;
  float jellyDataRemoveDelay = 0.16f;
  float cookieDataRemoveDelay = 0.16f;
  float compassDataRemoveDelay = 0.16f;
  float boxDataRemoveDelay = 0.16f;
  float groundDataRemoveDelay = 0.16f;
  float stoneDataRemoveDelay = 0.16f;
  float logDataRemoveDelay = 0.16f;
  float bulbsDataRemoveDelay = 0.36f;
  float shutterDataRemoveDelay = 0.25f;
  float wallDataRemoveDelay = 0.16f;
  float columnDataRemoveDelay = 0.16f;
  float flowerDataRemoveDelay = 0.3f;
  float mushroomsDieDelay = 0.4f;
  float chipFlyToGoalTime = 1.0f;
  float dataLineRemoveDelay = 0.23f;
  float dataBoosterLineRemoveDelay = 0.23f;
  float snailStartMoveDelay = 0.5f;
  // A switch despite the name, so the file holds true or false; the duration is the separate
  // lineEffectScaleTime.
  bool lineEffectScale = true;
  float lineEffectScaleTime = 0.2f;
  float rocketSpeed = 30.0f;
  float explosionTime = 0.8f;
  float explosionForce = 0.5f;
  float lineExplosionForce = 0.5f;
  float bombExplosionSpeed = 14.0f;
  float explosionWaveDelay = 0.0f;
  float explosionDieDelay = 0.05f;
  float explosionDataRemoveDelay = 0.12f;
  float colorChipParticlesDelay = 0.15f;
  float brokeTime = 0.8f;
  float groundBrokeTime = 0.15f;
  // This and the next two delays are not in the order of their values: counted from one start, the
  // goals come at 1.5 s, the field at 1.7 s and the interface at 2.0 s.
  float fieldAppearanceDelay = 1.7f;
  float goalsAppearanceDelay = 1.5f;
  float uiAppearanceDelay = 2.0f;
  // At 12 cells per second a wave needs 0.75 s to cross nine cells.
  float cellAppearanceWaveSpeed = 12.0f;
  float cellAppearanceSpeed = 4.0f;
  float startGoalToMainGoalFlyTime = 1.0f;
  bool sheddingOnStart = true;
  bool secondFieldSize = true;
  float turnCompassesDelay = 0.1f;
  float turnCompassArrowTime = 0.5f;
  float turnCompassArrowDeathTime = 0.9f;
  float turnCompassArrowStartSwingDelta = 20.0f;
  float turnCompassArrowOvershootDelta = 15.0f;
  float turnCompassArrowUndershootDelta = 10.0f;
  float turnCompassArrowDeathAngle = 1080.0f;
  float chipFlyToPlaidGoalTime = 0.6f;
  float chipFlyToPlaidGoalScale = 0.8f;
  float plaidGoalXOffset = 5.0f;
  float plaidGoalYOffset = 2.0f;
  float plaidScaleAnimTime = 0.2f;
  // The default equals plaidGoalMinForce, the lower end of a range that runs to 20; lowering it
  // alone puts it under that minimum, and this class does not clamp it.
  float plaidGoalForce = 10.0f;
  float plaidGoalMinForce = 10.0f;
  float plaidGoalMaxForce = 20.0f;
  float plaidGoalForceDieMultiplier = 400.0f;
  // In cells: eight spacings span 3 cells (8 * 0.375).
  float plaidChainSpacing = 0.375f;
  float plaidChainOffset = 0.2f;
  float plaidGoalVisualOffset = 0.1f;
  float chipAddForceToPlaidGoalDelay = 0.1f;
  float destroyPlaidDelay = 2.0f;
  // Load() does not look at this flag: it reads the file whenever the file exists. The value
  // itself can come from that file, so it is settled only after loading.
  bool useStreamingAssets = false;

  // Compares the non-static members, floats exactly and fallSpeed element by element, so 0.2f and
  // 0.2001f differ and a NaN makes an object unequal even to itself. It does not go through
  // Fields(), so a member left out there would still count here.
  bool operator==(const GameParameters&) const = default;

  // Calls v once per field with its key and a mutable reference, in declaration order, so one list
  // can serve reading, writing and display alike. The visitor must accept float, bool and
  // std::array<float, 5>. The order matters to GroupStarts(), whose names appear here in the same
  // sequence: the group opened by timeScale also holds shadowAlpha and ends before fallSpeed.
  template <class V>
  void Fields(V& v) {
    v("timeScale", timeScale);
    v("shadowAlpha", shadowAlpha);
    v("fallSpeed", fallSpeed);
    v("moveWaitingTime", moveWaitingTime);
    v("diagonalUpMoveWaitingTime", diagonalUpMoveWaitingTime);
    v("diagonalFallSpeedMult", diagonalFallSpeedMult);
    v("maxIdleTime", maxIdleTime);
    v("maxMatchTime", maxMatchTime);
    v("maxFlyZ", maxFlyZ);
    v("swipeTime", swipeTime);
    v("freeMove", freeMove);
    v("createBonuses", createBonuses);
    v("createStartBonusDelay", createStartBonusDelay);
    v("lineActivationDelay", lineActivationDelay);
    v("lineBoosterActivationDelay", lineBoosterActivationDelay);
    v("airplaneComboStartSpeed", airplaneComboStartSpeed);
    v("airplaneComboBonusRotateSpeed", airplaneComboBonusRotateSpeed);
    v("airplaneComboBonusDistance", airplaneComboBonusDistance);
    v("airplaneComboDistanceZMult", airplaneComboDistanceZMult);
    v("colorBombEffectDelay", colorBombEffectDelay);
    v("colorBombEffectFlyTime", colorBombEffectFlyTime);
    v("colorBombEffectEachCellDelay", colorBombEffectEachCellDelay);
    v("colorBombHitDelay", colorBombHitDelay);
    v("colorBonusActivationDelay", colorBonusActivationDelay);
    v("bombsComboScaleTime", bombsComboScaleTime);
    v("bombsComboAdditionalScale", bombsComboAdditionalScale);
    v("bombsComboTimeScale", bombsComboTimeScale);
    v("bombsComboActivationDelay", bombsComboActivationDelay);
    v("barrelOfHoneyAirplaneDelay", barrelOfHoneyAirplaneDelay);
    v("airplaneTakeOffRadius", airplaneTakeOffRadius);
    v("airplaneTakeOffTime", airplaneTakeOffTime);
    v("airplaneStartSpeed", airplaneStartSpeed);
    v("airplaneSpeedIncrease", airplaneSpeedIncrease);
    v("airplaneMaxSpeed", airplaneMaxSpeed);
    v("flyDurationOfFlyingBonus", flyDurationOfFlyingBonus);
    v("highlightDelay", highlightDelay);
    v("highlightTime", highlightTime);
    v("highlightHelpTime", highlightHelpTime);
    v("highlightForce", highlightForce);
    v("highlightScale", highlightScale);
    v("idleBonusTime", idleBonusTime);
    v("idleBonusRotation", idleBonusRotation);
    v("idleBonusScale", idleBonusScale);
    v("hitTime", hitTime);
    v("hitScale", hitScale);
    v("minFlyX", minFlyX);
    v("maxFlyY", maxFlyY);
    v("chipDeformationOffset", chipDeformationOffset);
    v("maxDeformationX", maxDeformationX);
    v("minDeformationY", minDeformationY);
    v("bounceInTime", bounceInTime);
    v("bounceOutTime", bounceOutTime);
    v("damageRecievedTime", damageRecievedTime);
    v("chipDieDelay", chipDieDelay);
    v("makeBonusTime", makeBonusTime);
    v("makeComboTime", makeComboTime);
    v("combinationRemoveDataDelay", combinationRemoveDataDelay);
    v("lineRemoveDelay", lineRemoveDelay);
    v("lineBoosterRemoveDelay", lineBoosterRemoveDelay);
    v("chipDataRemoveDelay", chipDataRemoveDelay);
    v("chainDataRemoveDelay", chainDataRemoveDelay);
    v("snailDataRemoveDelay", snailDataRemoveDelay);
    v("cloudDataRemoveDelay", cloudDataRemoveDelay);
    v("iceDataRemoveDelay", iceDataRemoveDelay);
    v("jellyDataRemoveDelay", jellyDataRemoveDelay);
    v("cookieDataRemoveDelay", cookieDataRemoveDelay);
    v("compassDataRemoveDelay", compassDataRemoveDelay);
    v("boxDataRemoveDelay", boxDataRemoveDelay);
    v("groundDataRemoveDelay", groundDataRemoveDelay);
    v("stoneDataRemoveDelay", stoneDataRemoveDelay);
    v("logDataRemoveDelay", logDataRemoveDelay);
    v("bulbsDataRemoveDelay", bulbsDataRemoveDelay);
    v("shutterDataRemoveDelay", shutterDataRemoveDelay);
    v("wallDataRemoveDelay", wallDataRemoveDelay);
    v("columnDataRemoveDelay", columnDataRemoveDelay);
    v("flowerDataRemoveDelay", flowerDataRemoveDelay);
    v("mushroomsDieDelay", mushroomsDieDelay);
    v("chipFlyToGoalTime", chipFlyToGoalTime);
    v("dataLineRemoveDelay", dataLineRemoveDelay);
    v("dataBoosterLineRemoveDelay", dataBoosterLineRemoveDelay);
    v("snailStartMoveDelay", snailStartMoveDelay);
    v("lineEffectScale", lineEffectScale);
    v("lineEffectScaleTime", lineEffectScaleTime);
    v("rocketSpeed", rocketSpeed);
    v("explosionTime", explosionTime);
    v("explosionForce", explosionForce);
    v("lineExplosionForce", lineExplosionForce);
    v("bombExplosionSpeed", bombExplosionSpeed);
    v("explosionWaveDelay", explosionWaveDelay);
    v("explosionDieDelay", explosionDieDelay);
    v("explosionDataRemoveDelay", explosionDataRemoveDelay);
    v("colorChipParticlesDelay", colorChipParticlesDelay);
    v("brokeTime", brokeTime);
    v("groundBrokeTime", groundBrokeTime);
    v("fieldAppearanceDelay", fieldAppearanceDelay);
    v("goalsAppearanceDelay", goalsAppearanceDelay);
    v("uiAppearanceDelay", uiAppearanceDelay);
    v("cellAppearanceWaveSpeed", cellAppearanceWaveSpeed);
    v("cellAppearanceSpeed", cellAppearanceSpeed);
    v("startGoalToMainGoalFlyTime", startGoalToMainGoalFlyTime);
    v("sheddingOnStart", sheddingOnStart);
    v("secondFieldSize", secondFieldSize);
    v("turnCompassesDelay", turnCompassesDelay);
    v("turnCompassArrowTime", turnCompassArrowTime);
    v("turnCompassArrowDeathTime", turnCompassArrowDeathTime);
    v("turnCompassArrowStartSwingDelta", turnCompassArrowStartSwingDelta);
    v("turnCompassArrowOvershootDelta", turnCompassArrowOvershootDelta);
    v("turnCompassArrowUndershootDelta", turnCompassArrowUndershootDelta);
    v("turnCompassArrowDeathAngle", turnCompassArrowDeathAngle);
    v("chipFlyToPlaidGoalTime", chipFlyToPlaidGoalTime);
    v("chipFlyToPlaidGoalScale", chipFlyToPlaidGoalScale);
    v("plaidGoalXOffset", plaidGoalXOffset);
    v("plaidGoalYOffset", plaidGoalYOffset);
    v("plaidScaleAnimTime", plaidScaleAnimTime);
    v("plaidGoalForce", plaidGoalForce);
    v("plaidGoalMinForce", plaidGoalMinForce);
    v("plaidGoalMaxForce", plaidGoalMaxForce);
    v("plaidGoalForceDieMultiplier", plaidGoalForceDieMultiplier);
    v("plaidChainSpacing", plaidChainSpacing);
    v("plaidChainOffset", plaidChainOffset);
    v("plaidGoalVisualOffset", plaidGoalVisualOffset);
    v("chipAddForceToPlaidGoalDelay", chipAddForceToPlaidGoalDelay);
    v("destroyPlaidDelay", destroyPlaidDelay);
    // The last field and a group of its own, since the GroupStarts() list ends with it; a field
    // added after this one would join that group.
    v("useStreamingAssets", useStreamingAssets);
  }
};
