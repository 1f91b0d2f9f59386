#pragma once
// The hidden debug tools' erasers. They empty the stores and nothing else: the properties
// alive in memory keep their values, and the debug panel quits the game right after, so
// the next run starts from defaults.
struct DebugErase {
    // Erases every preference key.
    static void ErasePreferences();
    // Deletes the whole save file: every record.
    static void DeleteSaveFile();
};
