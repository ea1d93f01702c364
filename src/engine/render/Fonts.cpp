#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

struct FontState {
    std::string defaultFile = Fonts::DefaultFile;
    std::string cjkFile = Fonts::CjkFile;
    std::map<std::pair<std::string, int>, TTF_Font*> open;
    std::set<std::string> logged;
    bool ttfStarted = false;

    ~FontState() { CloseAll(); }
    void CloseAll() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        open.clear();
        // TTF_Init counts its callers, so the window front end's own Init/Quit pair is unaffected.
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
};

FontState& State() {
    static FontState state;
    return state;
}

void LogOnce(const std::string& key, const std::string& text) {
    if (State().logged.insert(key).second) Debug::LogWarning(text);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

TTF_Font* Open(const std::string& file, int size) {
    auto& st = State();
    const auto key = std::make_pair(file, size);
    if (auto it = st.open.find(key); it != st.open.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!st.ttfStarted && TTF_Init() == 0) st.ttfStarted = true;
    if (st.ttfStarted && FileExists(file)) font = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (!font) LogOnce("open:" + file, "Fonts: cannot open the font file " + file + "; its texts measure zero");
    st.open[key] = font;  // a failure is remembered too, so it is tried (and logged) once
    return font;
}

}  // namespace

std::string Fonts::ResolveFile(const std::string& name) {
    auto& st = State();
    if (name.empty() || name == BuiltinName || name == "Arial") return st.defaultFile;
    // Only plain file names are looked up: a name from a template never reaches outside the folder.
    const bool plainName = name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                           name.find("..") == std::string::npos;
    if (plainName && !Application::streamingAssetsPath().empty()) {
        const std::string packaged = Application::streamingAssetsPath() + "/Fonts/" + name;
        if (FileExists(packaged)) return packaged;
    }
    LogOnce("name:" + name, "Fonts: no font file for \"" + name + "\"; using " + BuiltinName);
    return st.defaultFile;
}

Fonts::Handle Fonts::Get(const std::string& name, int size) {
    if (size <= 0) return nullptr;
    return Open(ResolveFile(name), size);
}

Fonts::Handle Fonts::ForText(const std::string& name, int size, const std::string& utf8) {
    TTF_Font* font = Get(name, size);
    if (!font) return nullptr;
    for (size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = TextLayout::NextCodePoint(utf8, i);
        if (cp < 0x80 || TTF_GlyphIsProvided32(font, cp)) continue;
        // One missing glyph moves the whole text to the CJK font, which also covers Latin,
        // so a line is never set in two fonts.
        TTF_Font* cjk = Open(State().cjkFile, size);
        if (cjk && TTF_GlyphIsProvided32(cjk, cp)) return cjk;
    }
    return font;
}

void Fonts::SetSystemFontFiles(const std::string& defaultFile, const std::string& cjkFile) {
    auto& st = State();
    st.defaultFile = defaultFile;
    st.cjkFile = cjkFile;
}

void Fonts::Reset() {
    auto& st = State();
    st.CloseAll();
    st.logged.clear();
    st.defaultFile = DefaultFile;
    st.cjkFile = CjkFile;
}

}  // namespace engine
