#include "songs/PianoSoundController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frame/core/GameLog.h"
#include "songs/IVoiceSinger.h"
#include "songs/SoundFontData.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

const std::string kSoundObjectName = "PianoSound";
constexpr int kPreCacheCount = 4;

float SemitonesToPitch(double semitones) { return static_cast<float>(std::pow(2.0, semitones / 12.0)); }

// The key's distance from the region's centre folded into one octave either way, as a pitch
// between 0.5 and 2.
float FoldedPitch(int key, int keyCenter) {
    int x = key - keyCenter;
    while (x > 12) x -= 12;
    while (x < -12) x += 12;
    return SemitonesToPitch(x);
}

AudioSource* SourceOf(GameObject* voice) {
    if (!voice) return nullptr;
    if (auto* source = voice->GetComponent<AudioSource>()) return source;
    return voice->AddComponent<AudioSource>();
}

std::string CharacterName(const IVoiceSinger* character) {
    return character ? character->SingerName() : std::string("(none)");
}

}  // namespace

void PianoSoundController::Awake() {
    if (!EnsureSingleInstance()) return;
    Init();
}

void PianoSoundController::OnDestroy() {
    for (const auto& entry : voiceRoutines_) StopCoroutine(entry.second);
    voiceRoutines_.clear();
    soundPool.Clear();
    if (GameObject* tmpl = soundTemplate_.get()) engine::Object::DestroyImmediate(tmpl);
}

GameObject* PianoSoundController::CreateSoundObject() {
    GameObject* voice = GameObject::Create(kSoundObjectName);
    AudioSource* source = voice->AddComponent<AudioSource>();
    // A voice sounds only when a tone asks it to, never just because it was switched on.
    source->playOnAwake = false;
    // The controller and its pool live across scenes; so do the voices.
    engine::Object::DontDestroyOnLoad(voice);
    return voice;
}

void PianoSoundController::Init() {
    // Running Init again (a stage with singing characters does) must not strand the voices of
    // the earlier pool: idle ones are removed, and those still sounding join the new pool so
    // they return to it and StopSound still reaches them.
    SceneObjectPool previous = soundPool;
    soundPool = SceneObjectPool([](GameObject* voice) { engine::Object::DontDestroyOnLoad(voice); });
    for (const auto& ref : previous.activeObjects())
        if (GameObject* voice = ref.get()) soundPool.AddActiveObject(voice);
    for (const auto& ref : previous.freeObjects())
        if (GameObject* voice = ref.get()) engine::Object::DestroyImmediate(voice);

    if (!soundTemplate_) {
        GameObject* tmpl = CreateSoundObject();
        tmpl->setName(kSoundObjectName + " (template)");
        tmpl->SetActive(false);
        soundTemplate_ = tmpl;
    }
    StartCoroutine(soundPool.PreCache(soundTemplate_.get(), nullptr, kPreCacheCount));
}

GameObject* PianoSoundController::GetSoundObject() {
    GameObject* voice = soundPool.Get();
    if (!voice) {
        voice = CreateSoundObject();
        soundPool.AddActiveObject(voice);
    }
    return voice;
}

void PianoSoundController::StopVoiceRoutine(GameObject* voice) {
    auto it = voiceRoutines_.find(voice->GetInstanceID());
    if (it == voiceRoutines_.end()) return;
    StopCoroutine(it->second);
    voiceRoutines_.erase(it);
}

void PianoSoundController::StartVoiceRoutine(GameObject* voice, engine::Routine routine) {
    // A voice given back early (StopSound) may still have its old routine waiting; left
    // running, it would fade and return the voice in the middle of its new tone.
    StopVoiceRoutine(voice);
    const int id = voice->GetInstanceID();
    engine::RoutineHandle handle = StartCoroutine(std::move(routine));
    if (handle.IsRunning()) voiceRoutines_[id] = handle;
}

void PianoSoundController::ReturnVoice(GameObject* voice) {
    if (!voice) return;
    if (auto* source = voice->GetComponent<AudioSource>()) source->Stop();
    // Idle voices wait switched off, like every pooled object.
    soundPool.Release(voice, false);
}

void PianoSoundController::PlaySound(const BoxBaseData& note, IVoiceSinger* character, int lane) {
    if (character && character->IsVoiceEnabled()) {
        PlaySoundFont(note, character);
        return;
    }
    if (lane < 0 || lane >= static_cast<int>(InstOffsets.size())) {
        engine::Debug::LogWarning("PianoSoundController: no instrument for lane " + std::to_string(lane) +
                                  "; the note is not played");
        return;
    }
    ClipPtr clip;
    if (!customInstruments.empty()) {
        if (lane >= static_cast<int>(customInstruments.size())) {
            engine::Debug::LogWarning("PianoSoundController: no instrument clip for lane " + std::to_string(lane) +
                                      "; the note is not played");
            return;
        }
        clip = customInstruments[lane];
    }

    GameObject* voice = GetSoundObject();
    AudioSource* source = SourceOf(voice);
    source->setClip(clip);
    // Stop also rewinds a voice left paused by StopSound, so the tone starts at its beginning.
    source->Stop();
    source->setVolume(1);
    source->setPitch(SemitonesToPitch(note.midi - InstOffsets[lane]));
    source->Play();
    StartVoiceRoutine(voice, FadeOutAfter(voice, note.length));
}

void PianoSoundController::PlaySoundFont(const BoxBaseData& note, IVoiceSinger* character) {
    if (!character) {
        engine::Debug::LogWarning("PianoSoundController: a sound-font note without a character is not played");
        return;
    }
    const std::shared_ptr<SoundFontData> font = character->SingerSoundFont();
    if (!font || font->Items.empty()) {
        engine::Debug::LogWarning("PianoSoundController: the sound font of " + CharacterName(character) +
                                  " has no regions; the note is not played");
        return;
    }
    const ClipPtr clip = character->SingerSoundFontClip();
    if (!clip || !clip->hasData() || clip->samples() <= 0) {
        engine::Debug::LogWarning("PianoSoundController: the sound-font clip of " + CharacterName(character) +
                                  " has no samples; the note is not played");
        return;
    }

    float length = note.length;
    if (length <= 0.01f) length = minLength;
    const int key = note.midi + font->offsetKey;
    const SFZItem region = *font->FindRegionForKey(key);
    const float pitch = FoldedPitch(key, region.GetKeyCenter());

    GameObject* voice = GetSoundObject();
    AudioSource* source = SourceOf(voice);
    source->setClip(clip);
    source->setPitch(pitch);
    source->Stop();
    source->setVolume(1);
    const double rate = sampleRate > 0 ? sampleRate : clip->frequency();
    source->setTime(region.offset / rate);
    source->Play();
    GameLog::Log("PlaySoundFont key " + std::to_string(key) + " centre " + std::to_string(region.GetKeyCenter()));
    StartVoiceRoutine(voice, PlaySoundFontRoutine(voice, length, region));
}

engine::Routine PianoSoundController::PlaySoundFontRoutine(ObjectRef voice, float length, SFZItem region) {
    AudioSource* source = voice ? voice->GetComponent<AudioSource>() : nullptr;
    if (!source) co_return;
    // Region positions are turned into seconds of playing time at the pitch the tone started with.
    double rate = sampleRate;
    if (rate <= 0) rate = source->clip() ? source->clip()->frequency() : 1;
    const double pitch = source->pitch() > 0 ? source->pitch() : 1.0;
    const auto playing = [rate, pitch](int samples) { return samples / rate / pitch; };

    // Waits are measured from the tone's start rather than chained, so the frame-rounding of
    // each wait does not add up over many loop passes.
    double deadline = engine::Time::timeAsDouble();
    const auto until = [&deadline](double seconds) {
        deadline += seconds;
        return engine::WaitForSeconds{static_cast<float>(deadline - engine::Time::timeAsDouble())};
    };

    double remaining = length;
    if (remaining <= playing(region.end - region.offset)) {
        co_yield until(remaining);
    } else {
        const double start = playing(region.offset);
        const double regionEnd = std::max(start, playing(region.end));
        // The loop lies inside the region: without a loop end it runs to the region's end, and
        // a loop start outside the region falls back to the region's start.
        const double loopEnd = std::clamp(playing(region.loop_end > 0 ? region.loop_end : region.end), start, regionEnd);
        double loopStart = playing(region.loop_start);
        if (loopStart < start || loopStart >= loopEnd) loopStart = start;
        const double loopStartClip = loopStart * pitch;  // clip seconds
        const double loopTime = loopEnd - loopStart;

        co_yield until(loopEnd - start);
        remaining -= loopEnd - start;
        // At the loop end: when what is left (with the fade) would run past the region's end,
        // jump back to the loop start; from there either the rest fits before the region's end,
        // or one more pass of the loop is played. A region whose loop is empty just plays on.
        while (loopTime > 0 && remaining + minLength > regionEnd - loopEnd) {
            source = voice ? voice->GetComponent<AudioSource>() : nullptr;
            if (!source) co_return;
            source->setTime(loopStartClip);
            source->Play();
            if (remaining + minLength <= regionEnd - loopStart) break;
            co_yield until(loopTime);
            remaining -= loopTime;
        }
        co_yield until(std::max(0.0, remaining));
    }
    co_yield FadeOutAndReturn(voice);
}

engine::Routine PianoSoundController::FadeOutAfter(ObjectRef voice, float length) {
    if (!voice) co_return;
    co_yield engine::WaitForSeconds{length};
    co_yield FadeOutAndReturn(voice);
}

engine::Routine PianoSoundController::FadeOutAndReturn(ObjectRef voice) {
    AudioSource* source = voice ? voice->GetComponent<AudioSource>() : nullptr;
    if (!source) co_return;
    const float duration = minLength;
    const float from = source->volume();
    for (float elapsed = 0; elapsed < duration;) {
        co_yield nullptr;
        source = voice ? voice->GetComponent<AudioSource>() : nullptr;
        if (!source) co_return;
        elapsed += engine::Time::deltaTime();
        source->setVolume(from * std::max(0.0f, 1.0f - elapsed / duration));
    }
    source->setVolume(0);
    ReturnVoice(voice.get());
}

void PianoSoundController::playSound(int noteId, float length, bool /*soft*/, float volume) {
    pianoVolume = volume;
    PlayPianoNote(noteId, length, false);
}

void PianoSoundController::PlayPianoNote(int id, float length, bool soft) {
    ClipPtr clip;
    float pitch = 1;
    if (id < START_INDEX_NOTE || id > END_INDEX_NOTE) {
        engine::Debug::LogWarning("PLAY UNWANT NOTE ID " + std::to_string(id));
        clip = Instrument1;
        pitch = SemitonesToPitch(id - instrumentBaseKey - 45);
    } else {
        const std::size_t index = static_cast<std::size_t>(id - START_INDEX_NOTE);
        if (index < listPianoNotes.size()) clip = listPianoNotes[index];
        if (!clip)
            engine::Debug::LogWarning("PianoSoundController: no piano sample for note id " + std::to_string(id));
    }

    GameObject* voice = GetSoundObject();
    AudioSource* source = SourceOf(voice);
    source->setClip(clip);
    source->Stop();
    source->setPitch(pitch);
    source->setVolume(soft ? pianoVolume - 0.4f : pianoVolume);
    source->Play();
    StartVoiceRoutine(voice, FadeOutAfter(voice, length));
}

void PianoSoundController::StopSound() {
    const std::vector<SceneObjectPool::ObjectRef> inUse = soundPool.activeObjects();
    for (const auto& ref : inUse) {
        GameObject* voice = ref.get();
        if (!voice) continue;
        StopVoiceRoutine(voice);
        if (auto* source = voice->GetComponent<AudioSource>()) source->Pause();
        soundPool.Release(voice, false);
    }
}

void PianoSoundController::SetInstOffsets(const std::vector<int>& offsets) {
    InstOffsets = offsets.size() == 4 ? offsets : defaultInstOffsets;
}
