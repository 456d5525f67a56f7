#pragma once

// The rows of the language tables by what they say. Rows 0-85 keep their place in
// every table; new texts are appended after them, in the order listed here.
// They live in the lowest layer so that every window's control table and the strip
// layout's labels can name them; the tables are read by platform/LanguageTable.
namespace Row {
enum : int {
    File = 0,
    OpenSkin = 1,
    SaveSkin = 2,
    SaveScreen = 3,
    Quit = 4,
    Edit = 5,
    SkinMap = 6,
    Options = 7,
    ProgramSettings = 8,
    Help = 9,
    About = 10,
    Screen = 11,
    ScreenAccount = 12,
    ScreenContacts = 13,
    ScreenMenus = 14,
    ScreenChat = 15,
    ScreenSettings = 16,
    ScreenIndicator = 17,
    Columns = 18,
    ColumnsOne = 19,
    ColumnsTwo = 20,
    ZoomIn = 21,
    ZoomClose = 22,
    SkinElements = 23,
    ElementBottom = 24,
    ElementUIN = 25,
    ElementTopCont = 26,
    ElementBgCont = 27,
    ElementSelCont1 = 28,
    ElementSelCont2 = 29,
    ElementInd = 30,
    ElementTopSet = 31,
    ElementBgSet = 32,
    ElementSelSet = 33,
    ElementTopChat = 34,
    ElementBgChat = 35,
    ElementSelAcc = 36,
    Load = 37,
    Save = 38,
    OpenInEditor = 39,
    SkinColours = 40,
    ColourFontOutMes = 41,
    ColourFontInMes = 42,
    ColourFontStatMes = 43,
    ColourBgMenu = 44,
    ColourSelMenu = 45,
    ColourFontCont = 46,
    ColourFontGroup = 47,
    ColourFontBottom = 48,
    ColourFontMenu = 49,
    ColourFontSet = 50,
    ColourFontClock = 51,
    ColourFontAcc = 52,
    ColourFontNickUIN = 53,
    ColourFontInd = 54,
    Change = 55,
    PhoneImage = 56,
    UseImage = 57,
    InterfaceLanguage = 58,
    ExternalTools = 59,
    BitmapEditor = 60,
    Browse = 61,
    AboutVersion = 62,
    AboutDescription = 63,
    AboutThanks = 64,
    ColourDepth = 65,
    SelectColour = 66,
    Error = 67,
    SkinSizeMismatch = 68,
    ElementSizeMismatch = 69,
    OK = 70,
    Cancel = 71,
    FilterOpenSkin = 72,
    FilterSaveSkin = 73,
    FilterOpenPicture = 74,
    FilterSavePicture = 75,
    FilterProgram = 76,
    LoadScrCont = 77,
    ScreenElements = 78,
    ImportTop = 79,
    ImportBg = 80,
    ImportUIN = 81,
    ImportBottom = 82,
    ScreenSizeMismatch = 83,
    NewSkin = 84,
    FocusTransparency = 85,

    // Texts added after the first 86 rows: each takes the next number, so add new names
    // just before Count, and the texts at the end of the three tables in resources/lang/src
    // in the same order.
    RecentSkins,
    RecentSkinMissing,
    StartOpenOrCreate,
    StartOpenShortcut,
    StartNewShortcut,
    ExecutableFiles,
    EditorCannotStart,

    AllScreens,
    SaveAsPicture,
    CheckReadability,
    ReadabilityColour,
    ReadabilityBackground,
    ReadabilityWorstDecile,
    ReadabilityMedian,
    ReadabilityUnder3,
    ReadabilityUnder45,
    ReadabilityHint,
    NewFromPicture,
    FilterPhoto,
    SaveChangesQuestion, // "Save changes to %1?", %1 the skin file's name
    Discard,
    Undo,
    Redo,
    EditorChangesQuestion, // %1 the element names
    TakeChanges,

    // A failure on a file: %1 the file, %2 the picture kind its name gives, %3 the kind it holds
    FailDiskFull,
    FailQuotaUsed,
    FailReadOnlyDisk,
    FailCannotWrite,
    FailPictureCutShort,
    FailPictureOtherKind,
    FailPictureNotOfKind,
    FailPictureInvalid,
    // %1 the skin file, %2 why (in the words of the converter or the reader)
    FailSkinUnreadable,
    FailSkinUnsaved,
    // %1 the skin file, %2 the converter's names, %3 the folders looked in
    FailConverterMissing,
    // %1 the file, %2 the system's reason
    FailCannotRead,

    // "New from picture" as a menu of the two kinds of skin it makes
    FromPictureMenu,
    DarkSkin,
    LightSkin,
    AboutQt,
    // %1 and %2 the captions of the menu and the command where the program is chosen
    NoPaintProgram,
    // %1 the file, its bytes that are no text shown as \xNN
    FailNameUnusable,

    // %1 the file, %2x%3 the picture's size, %4x%5 the size needed
    FailPictureWrongSize,
    FailNotMbm,
    FailMbmDamaged,
    FailConverterRefused,
    FailConverterFailed,
    // %1 the skin file, %2 the temporary folder
    FailWorkFolderFull,
    FailWorkFolderLocked,
    // %1 the element's caption, %2 the picture's file, %3x%4 its size
    ElementPictureSize,

    // Colours the screens draw whatever the skin, named in the readability table
    FixedBlack,
    FixedBlue,
    FixedWhite,

    AdjustColours,
    AdjustHue,
    AdjustSaturation,
    AdjustLightness,
    AdjustContrast,
    AdjustTint,
    AdjustTintColour,
    AdjustKeepText,
    AdjustMoved, // %1 the colours and elements moved to stay readable
    ViewChoice,
    ViewNormal,
    ViewProtanopia,
    ViewDeuteranopia,
    ViewTritanopia,
    ViewGreyscale,
    ReadabilitySimulated,
    AdjustUnrestored, // %1 the pairs no lightness brought back over 4.5:1

    // %1 why the chosen phone's picture is not shown (English, naming the file)
    PhoneUnshowable,
    // %1 the skin file another program saved since this editor read or wrote it
    ChangedOnDisk,

    // What paints a pixel of a screen
    SourceTemplate,
    SourceMark,
    SourceOver, // %1 the selection bar, %2 what lies under it

    AboutLicence, // %1 the licence's SPDX id

    // Marks and highlights in the readability table and the Adjust colours dialog.
    ReadabilityHighlight, // %1 the highlight's element or colour
    ReadabilityUnseen,    // a mark or highlight under 3:1
    AdjustUnrestoredSeen, // %1 the marks and highlights no lightness brought back over 3:1

    // Display and keyboard rows
    // %1 each other skin's file and its elements changed by the paint program
    EditorChangesElsewhere,
    // The depth dialog's items, %1 the bits per pixel
    DepthMonochrome,
    DepthColour,
    ZoomTitle, // appended to the main window's title, %1 the zoom in percent
    Zoom200,
    Zoom300,

    // Pointing at a preview pixel, and the skin map's entries no screen shows
    SourceGoTo,
    MapUnshown,

    Count
};
} // namespace Row
