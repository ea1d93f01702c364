#pragma once
// The running application: its folders, identity, platform, language and quit request.
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // Persistent data folder: set by --data-dir, else $FOURLANE_DATA_DIR, else
    // $XDG_DATA_HOME/fourlane, else ~/.local/share/fourlane. Created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Packaged read-only content (the assets folder): $FOURLANE_ASSETS_DIR, else the
    // folder next to the program, else the source tree's assets folder.
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& path);

    static std::string platform() { return "LinuxPlayer"; }
    // False on this machine; tests turn it on to run the code paths of a phone
    // (orientation changes, safe-area insets).
    static bool isMobilePlatform() { return mobilePlatform_; }
    static void SetMobilePlatform(bool mobile) { mobilePlatform_ = mobile; }
    // Whether the game runs inside its authoring environment (development mode). No build of
    // this game ever does; tests switch it on to check the development-only paths.
    static bool isEditor() { return editor_; }
    static void SetEditorForTests(bool on) { editor_ = on; }
    static bool isDesktop() { return !mobilePlatform_; }
    static std::string productName() { return "Fourlane"; }
    static std::string identifier() { return "com.fourlane.game"; }
    static std::string version() { return FOURLANE_VERSION; }
    // The system language's English name ("English", "Vietnamese", ...), from LANG/LC_ALL;
    // "Unknown" when unset. Tests may override it.
    static std::string systemLanguage();
    static void SetSystemLanguageForTests(const std::string& language);

    static NetworkReachability internetReachability() { return reachability_; }
    static void SetInternetReachability(NetworkReachability r) { reachability_ = r; }

    static int targetFrameRate;
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ClearQuitRequest() { quitRequested_ = false; }
    // Back to the start-up state: the packaged assets folder, the system's language, no quit
    // request, no network, no URL opened, no frame-rate target. The persistent data folder
    // stays (tests set their own).
    static void Reset();

    // Opens an address in the system browser; here the address is recorded (and logged).
    static void OpenURL(const std::string& url);
    static const std::string& lastOpenedURL() { return lastUrl_; }

    // Writes a whole file through a temporary file in the same folder, flushed and renamed
    // into place, so a failure never leaves a half-written target. Parent folders are
    // created. Returns false (with a reason in *error) on failure; the old file then stays.
    // The temporary file is "<name>.tmp-<process id>-<number>"; the first write to a folder in
    // a run removes such files left there by processes that were killed mid-write.
    static bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);
    // Removes the temporary files of WriteFileAtomic and of streamed downloads ("<name>.part-
    // <process id>-<number>") that killed processes left in a folder.
    // Runs once per folder and run (later calls for the same folder return at once), so a
    // folder written to often is not listed again and again.
    static void RemoveStaleTemporaryFiles(const std::string& folder);

private:
    static inline bool quitRequested_ = false;
    static inline bool editor_ = false;
    static inline bool mobilePlatform_ = false;
    static inline NetworkReachability reachability_ = NetworkReachability::NotReachable;
    static inline std::string lastUrl_;
};

}  // namespace engine
