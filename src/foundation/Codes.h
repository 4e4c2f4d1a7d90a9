#pragma once
// The program's numeric codes, each defined once: tool ids, tool and view modes, render modes, pick names,
// selection shapes, snap sizes, display values and the main frame's command and window ids. Every folder may
// include it, so it includes nothing. Where a command selects a mode, shape, snap size or tool of the same number,
// its id is that code and has no second name.

namespace crv::code {

// Tool ids: what the tool switch opens. 0 asks for the default tool of the moment. Only the ids that a folder below
// the tool's own must name are here; the others sit beside their tools' table in the tool's folder
// (tools/view/ViewToolIds.h and the like), so that a new tool rebuilds its folder only.
constexpr int DEFAULT_TOOL = 0;
constexpr int PRINT_MODE_TOOL = 700;
constexpr int GROUPS_TOOL = 802;
constexpr int CANVAS_EDITOR_TOOL = 805;
constexpr int SHOW_MANAGER_TOOL = 808;
constexpr int ORDERING_TOOL = 809;
constexpr int FORM_BEZIER_TOOL = 810;
constexpr int FORM_LINE_TOOL = 811;
constexpr int FORM_CIRCLE_TOOL = 812;
constexpr int FORM_BLOCK_TOOL = 813;
constexpr int FORM_ARC_TOOL = 814;
constexpr int FORM_CLONE_TOOL = 815;
constexpr int PERFORMER_LABEL_TOOL = 821;
constexpr int PROPS_TOOL = 823;
constexpr int FOLLOW_LEADER_TOOL = 830;
constexpr int ROTATE_PATH_TOOL = 831;
constexpr int CASCADE_TOOL = 832;
constexpr int PRINT_TEXT_TOOL = 840;
constexpr int PRINT_ARROW_TOOL = 841;
constexpr int PRINT_DOT_SHEET_TOOL = 842;
constexpr int UNIFORM_EDITOR_TOOL = 850;
constexpr int FLAG_EDITOR_TOOL = 851;
constexpr int DRUM_EDITOR_TOOL = 852;
constexpr int OPTIONS_TOOL = 860;
constexpr int WELCOME_TOOL = 899;
constexpr int PATHS_TOOL = 1103;

// The tools that make forms: opening one sets form mode.
constexpr bool IsFormTool(int id)
{
    return id >= FORM_BEZIER_TOOL && id <= FORM_CLONE_TOOL;
}
// The tools that edit paths: asking again for the current one re-asserts path mode.
constexpr bool IsPathTool(int id)
{
    return id == FOLLOW_LEADER_TOOL || id == ROTATE_PATH_TOOL || id == CASCADE_TOOL || id == PATHS_TOOL;
}
// Editors with a preview of their own: they close before the main view changes.
constexpr bool IsEditorTool(int id)
{
    return id == CANVAS_EDITOR_TOOL || id == PROPS_TOOL || id == UNIFORM_EDITOR_TOOL || id == FLAG_EDITOR_TOOL
        || id == DRUM_EDITOR_TOOL;
}
// The tools that live only in the print layout.
constexpr bool IsPrintTool(int id)
{
    return id == PRINT_MODE_TOOL || id == PRINT_TEXT_TOOL || id == PRINT_ARROW_TOOL || id == PRINT_DOT_SHEET_TOOL;
}

// Tool modes: what a click in the field view selects. Accepted from MODE_MIN to MODE_MAX.
constexpr int MODE_MIN = 1100;
constexpr int MODE_PERFORMER = 1101;
constexpr int MODE_FORM = 1102;
constexpr int MODE_PATH = 1103;
constexpr int MODE_GROUP = 1104;
constexpr int MODE_MAX = 1148;

// View modes of the main view and the field view's camera.
constexpr int VIEW_FRAME_STEPPED = 99; // playback advances a fixed 33 ms a repaint; display options follow the camera
constexpr int VIEW_PRINT = 700;
constexpr int VIEW_3D = 701;
constexpr int VIEW_2D = 702;
constexpr int VIEW_2D_FIELD_ONLY = 703; // background and field, no drill layers
constexpr int VIEW_3D_PREVIEW = 704; // the editors' perspective preview: no field, no drill layers

// Render modes handed to every drawer (GL_RENDER and GL_SELECT).
constexpr int RENDER_DRAW = 7168;
constexpr int RENDER_PICK = 7170;

// Pick names. The field view pushes a category (PICK_TOOL, PICK_FORMS, PICK_PERFORMERS, PICK_GROUPS); the drawers
// push their own names above it.
constexpr int PICK_FORM_PIVOT = 2;
constexpr int PICK_FORM_PATH = 3;
constexpr int PICK_PERFORMER = 200;
constexpr int PICK_FORM = 201;
constexpr int PICK_FORMS = 203;
constexpr int PICK_PERFORMERS = 204;
constexpr int PICK_NEXT_PATH = 320;
constexpr int PICK_PREVIOUS_PATH = 321;
constexpr int PICK_FORM_DOTS = 525;
constexpr int PICK_FORM_HANDLE = 526;
constexpr int PICK_BODY = 527; // the body of a line, arc or circle form, or a rotate path
constexpr int PICK_TOOL = 800;
constexpr int PICK_ROTATE = 902;
constexpr int PICK_ROTATE_CENTRE = 903;
constexpr int PICK_ROTATE_HANDLE = 904;
// The scale handle's corners in order round its rectangle: the first corner, (second x, first y), the second
// corner, (first x, second y).
constexpr int PICK_EXPAND_CORNER_1 = 905;
constexpr int PICK_EXPAND_CORNER_2 = 906;
constexpr int PICK_EXPAND_CORNER_3 = 907;
constexpr int PICK_EXPAND_CORNER_4 = 908;
constexpr int PICK_EXPAND = 909;
constexpr int PICK_GROUP_MEMBERS = 1081;
constexpr int PICK_GROUPS = 1082;

// Form states.
constexpr int FORM_STATE_NORMAL = 530;
constexpr int FORM_STATE_SELECTED = 531;
constexpr int FORM_STATE_INACTIVE = 532;
// The three locks of a form that spaces dots along a path.
constexpr int FORM_LOCK_DOTS = 539;
constexpr int FORM_LOCK_LENGTH = 540;
constexpr int FORM_LOCK_INTERVAL = 541;

// Selection shapes of the rubber band.
constexpr int SELECTION_RECT = 1150;
constexpr int SELECTION_LASSO = 1151;
constexpr int SELECTION_DOT = 1152;

// Snap sizes of a drag.
constexpr int SNAP_STEP = 413;
constexpr int SNAP_HALF_STEP = 414;
constexpr int SNAP_QUARTER_STEP = 415;
constexpr int SNAP_NONE = 416;

// Display values of the field model and the display settings.
constexpr int LIGHTING_OFF = 0;
constexpr int LIGHTING_ON = 40;
constexpr int PERFORMER_STYLE_FULL = 40;
constexpr int PERFORMER_STYLE_SIMPLE = 41;
constexpr int PERFORMER_STYLE_MARQUEE = 42;
constexpr int CANVAS_TEXTURE_GRASS = 40;
constexpr int CANVAS_TEXTURE_PAPER = 41;

// Command ids of the main frame (menu items, keys, tool-bar buttons, queued requests). Commands that open a tool,
// select a mode, a shape, a snap size or a view use that code as their id.
constexpr int CMD_LIGHTING = 50;
constexpr int CMD_CAMERA_2D = 70; // 70 to 79: camera presets
constexpr int CMD_CAMERA_HIGH = 71;
constexpr int CMD_CAMERA_LOW = 72;
constexpr int CMD_CAMERA_STORED_FIRST = 73; // 73 to 77: the stored presets 0 to 4
constexpr int CMD_CAMERA_STORED_LAST = 77;
constexpr int CMD_CAMERA_TOP_3D = 78;
constexpr int CMD_CAMERA_TOP_3D_ALT = 79;
constexpr int CMD_NEXT_SET = 100;
constexpr int CMD_PREVIOUS_SET = 101;
constexpr int CMD_FIRST_SET = 102;
constexpr int CMD_LAST_SET = 103;
constexpr int CMD_PLAY_RANGE = 104;
constexpr int CMD_PLAY_ALL = 105;
constexpr int CMD_STOP_PLAYBACK = 106;
constexpr int CMD_ADD_SET = 300;
constexpr int CMD_DELETE_SET = 301;
constexpr int CMD_CONVERT_TO_SUBSET = 302;
constexpr int CMD_CONVERT_TO_SET = 303;
constexpr int CMD_INSERT_SUBSET = 304;
constexpr int CMD_DELETE_PERFORMER = 312;
constexpr int CMD_REMOVE_FROM_SUBSET = 315;
constexpr int CMD_CROP_FROM_SUBSET = 316;
constexpr int CMD_TOGGLE_PATHS_TO = 320;
constexpr int CMD_TOGGLE_PATHS_FROM = 321;
constexpr int CMD_TOGGLE_GROUPS = 322;
constexpr int CMD_TOGGLE_LABELS = 323;
constexpr int CMD_TOGGLE_FORMS = 325;
constexpr int CMD_TOGGLE_PERFORMER_STYLE = 327;
constexpr int CMD_PREVIEW_DOT_SHEETS = 330;
constexpr int CMD_PRINT_TO_PDF = 331;
constexpr int CMD_SAVE_FORMS = 332;
constexpr int CMD_LOAD_FORMS = 333;
constexpr int CMD_WIZARD = 335;
constexpr int CMD_STARTUP = 337;
constexpr int CMD_HIDE = 340;
constexpr int CMD_SHOW_ALL = 341;
constexpr int CMD_TOGGLE_DRAW_PERFORMERS = 342;
constexpr int CMD_TOGGLE_PROPS = 343;
constexpr int CMD_TOGGLE_CANVAS_TEXTURES = 345;
constexpr int CMD_TOGGLE_PATH_COLOURS = 346;
constexpr int CMD_TOGGLE_PAPER_MODE = 350;
constexpr int CMD_TOGGLE_FOLLOW_CAM = 351;
constexpr int CMD_TOGGLE_ALL_PATHS = 352;
constexpr int CMD_TOGGLE_SCENERY = 353;
constexpr int CMD_TOGGLE_SNAP = 354;
constexpr int CMD_TOGGLE_GRID = 400;
constexpr int CMD_CONVERT_FORM = 560; // queued by a form tool, the form's name as the event's text
constexpr int CMD_REVERT_PERFORMER = 1009;
constexpr int CMD_LOAD_MUSIC = 1011;
constexpr int CMD_ZOOM_IN_5 = 1020;
constexpr int CMD_ZOOM_IN_3 = 1021;
constexpr int CMD_ZOOM_IN_1 = 1022;
constexpr int CMD_ZOOM_OUT_5 = 1023;
constexpr int CMD_ZOOM_OUT_3 = 1024;
constexpr int CMD_ZOOM_OUT_1 = 1025;
constexpr int CMD_NEXT_COUNT = 1026;
constexpr int CMD_PREVIOUS_COUNT = 1027;
constexpr int CMD_PLAY_OR_STOP = 1030;
constexpr int CMD_SWAP_SELECTION_MODE = 1031;
constexpr int CMD_SYNC_MUSIC = 1202;
constexpr int CMD_PREPEND_SET = 1214;
constexpr int CMD_TURTLE_SPEED = 1219;
constexpr int CMD_BUNNY_SPEED = 1220;
constexpr int CMD_LOOP = 1221;
constexpr int CMD_OPEN = 5000;
constexpr int CMD_NEW = 5002;
constexpr int CMD_SAVE = 5003;
constexpr int CMD_SAVE_AS = 5004;
constexpr int CMD_EXIT = 5006;
constexpr int CMD_UNDO = 5007;
constexpr int CMD_REDO = 5008;
constexpr int CMD_ONLINE_HELP = 5009;
constexpr int CMD_PRINT = 5010;
constexpr int CMD_PAGE_SETUP = 5012;
constexpr int CMD_PRINT_PREVIEW = 5013;
constexpr int CMD_ABOUT = 5014;
constexpr int CMD_COPY = 5032;
constexpr int CMD_PASTE = 5033;
constexpr int CMD_SELECT_ALL = 5037;
constexpr int CMD_RECENT_FIRST = 16002; // 16002 to 16006: the recent drills, newest first
constexpr int CMD_RECENT_LAST = 16006;
constexpr int CMD_EXPORT_PRODUCTION = 16010;
constexpr int CMD_EXPORT_SHOW = 16011;
constexpr int CMD_EXPORT_JSON = 16012;
constexpr int CMD_IMPORT_JSON = 16013;
constexpr int CMD_CREDITS = 16015;
constexpr int CMD_LANGUAGE = 16016;
constexpr int CMD_LOG_SET_DATA = 16017;
constexpr int CMD_FLIP_HORIZONTALLY = 16018;
constexpr int CMD_FLIP_VERTICALLY = 16019;

// Window, timer and event ids of the application and the main frame.
constexpr int ID_STARTUP_COMPLETE = 1; // the application's own start-up hand-over
constexpr int ID_MAIN_PANEL = 208;
constexpr int ID_MAIN_TOOLBAR = 910;
constexpr int ID_AUTOSAVE_TIMER = 16014;
constexpr int ID_CLOSE_RETRY_TIMER = 16020;

} // namespace crv::code
