// The words of the parameter record by name, and the values that they hold. The numbers are stored and must stay.
#pragma once

// A word marked "+ something" is the first of a run: Word::Exposure + camera. Times in "tenths" are in 0.1 s.
// "Derived" words are computed from the others and never stored.
enum class Word {
    Exposure = 0,          // + camera
    Gain = 8,              // + camera
    Sharpness = 16,        // + camera
    Contrast = 24,         // + camera
    Gamma = 32,            // + camera
    Distance = 40,         // + camera
    TemperatureRange = 48, // + camera
    Delay = 56,            // + slot; tenths
    TriggerInput = 65,     // + slot; derived: an input, noTrigger or eitherSideTrigger
    InputPolarity = 83,    // + input
    ContactType = 92,      // + output; on inverts it
    SemiAutomatic = 101,
    DetectionEnabled = 102, // + detection; derived
    SharedParameters = 110, // The following detections take the regions of the leading ones.
    CutClampWhenStopped = 111,
    MotionCorrection = 112, // motionCorrectionOn or motionCorrectionOff
    CutEjectorWhenClamping = 113,
    PasswordProtection = 114,
    TemplateAutoUpdate = 115,
    ProductDetection = 116,
    StoredSerialCount = 117, // Derived
    TemplateCount = 118,
    NgPicturesKept = 119,
    OkPicturesKept = 120,
    ScreenOffTime = 121, // Seconds; 0 is never
    AcquisitionSpeed = 122,
    Amplification = 123,
    AutoLogoutTime = 124, // Seconds; 0 is never
    MouldRedetections = 126,
    EjectorPulse = 127, // Tenths
    ClampPulse = 128,   // Tenths
    InputTimeout = 129, // Seconds; 0 is never
    Debounce = 130,     // Tenths
    FilterSize = 131,
    AlarmArea = 132,
    NoEjectorControl = 133,
    CavityOutputs = 134, // An NG product pulses its cavities' outputs instead of raising the alarm.
    SpareInputUse = 135, // 0, or the terminal that the spare input stands in for
    TimedClampCut = 136,
    TimedEjectorCut = 137,
    PulseMode = 138,
    CutEjectorOnlyOnAlarm = 139,
    CutClampOnlyOnAlarm = 140,
    ProtectDontDetect = 141,
    ProtectAddTemplate = 142,
    ProtectIgnorePoint = 143,
    ProtectStopDetection = 144,
    ReleaseNeedsDoor = 145,
    DefectEnabled = 146,
    SpotEnabled = 147,
    IgnoreEnabled = 148,
    PositionEnabled = 149,
    ShowAllParameters = 150,
    DoorTriggersDetection = 151,
    SpareA = 152,
    AutoGenerateRegion = 153,
    Statistics = 154,
    ReserveOutputUse = 155, // 0, or the terminal whose signal goes to the reserve output instead
    MaxOffset = 156,
    TemplateIsNg = 157,
    ShowRegionsLive = 158,
    ShowCavityNumbers = 159,
    UseLog = 160,
    SpareB = 161,
    MatchBrightness = 162,
    AngleCorrection = 163,
    IoPort = 164,
    ColourCamera = 165,
    GreyChannel = 166,
    NoLensOptimisation = 167,
    MinSpot = 168,
    ShowManualSnapshot = 169,
    TemperatureWaveform = 170,
    ShowFactoryParameters = 171,
    FunctionInForce = 172, // A SystemFunction
    FunctionChosen = 173,  // The one that is saved, and so in force after the next start
    SidesInUse = 174,      // A MouldSides
    PreCut = 175,          // Tenths
    AutoExposure = 176,
    AutoShading = 177,
    KeepProductOkPictures = 178,
    BlackAreaEnabled = 179,
    WhiteAreaEnabled = 180,
    WhiteCountEnabled = 181,
    TemperatureEnabled = 182,
    SimilarityEnabled = 183,
    RotationRange = 184, // Degrees
    SpareC = 185,
    OperatorPassword = 186, // 25 words
    SpareD = 211,
    MultiDetectionCount = 212,
    StageRow = 213,        // + detection: the IO row that owns it, or noRow
    RowTrigger = 221,      // + IO row: an index into TriginNo
    RowCutMode = 229,      // + IO row: a CutMode
    StageRowInForce = 237, // + detection; derived
    InputName = 246,       // + index into TriginNo: an index into gInName
    OutputName = 254,      // + 0..7 for the terminals 1, 2, 4..9: an index into gOutName
    IoPointCount = 262,    // Derived
    ExternalTrigger = 278,
    ReservedA = 279, // 8 words
    ReservedB = 295, // 8 words
    ParameterGroup = 311,
    SpareE = 312,
};

constexpr int wordCount = 313;

constexpr Word operator+(Word first, int index)
{
    return static_cast<Word>(static_cast<int>(first) + index);
}

enum class SystemFunction { Standard = 0, TwoColor = 1, Turntable = 2, AutoParts = 3, MultiDetection = 4 };

// Two-color and Turntable moulds have two sides: A (left, detections 0 and 1) and B (right, detections 2 and 3).
enum class Side { B = 0, A = 1 };
enum class MouldSides { Left = 0, Right = 1, Both = 2 };

// Which outputs a Multi-detection row cuts when its trigger fires.
enum class CutMode { All = 0, Own = 1, Nothing = 2 };

constexpr int noTrigger = -1;
constexpr int eitherSideTrigger = 255;
constexpr int noRow = -1;
constexpr int motionCorrectionOn = 0;
constexpr int motionCorrectionOff = -1;

constexpr bool isTwoSided(SystemFunction function)
{
    return function == SystemFunction::TwoColor || function == SystemFunction::Turntable;
}
