#pragma once
// PianoSoundController: plays the tones of singing characters; one instance across scenes.
// A character with a voice font sings through it: the region nearest to the note's key plays
// from its place in the font's clip, pitched to the key, looped for the note's length and faded
// out. A character without a font plays the instrument of the note's lane, pitched by the
// note's MIDI key. A third path plays one piano sample per note id. Every tone runs on its own
// pooled object with an audio source, so tones overlap freely.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/core/SceneObjectPool.h"
#include "frame/core/SingletonComponent.h"
#include "songs/BoxBaseData.h"
#include "songs/SFZItem.h"

class IVoiceSinger;

class PianoSoundController : public SingletonComponent<PianoSoundController> {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // The note ids that have a piano sample of their own.
    static constexpr int START_INDEX_NOTE = 21;
    static constexpr int END_INDEX_NOTE = 108;

    // Fallback clip for note ids outside the piano range.
    ClipPtr Instrument1;
    // One clip per lane (index = lane 0..3); may be empty.
    std::vector<ClipPtr> customInstruments;
    // Used in the pitch of out-of-range piano notes.
    int instrumentBaseKey = 60;
    // Lane keys taken when SetInstOffsets gets a list that is not 4 long.
    std::vector<int> defaultInstOffsets{60, 62, 64, 66};
    // The MIDI key at which each lane's instrument clip sounds unpitched.
    std::vector<int> InstOffsets{48, 50, 52, 54};
    // Piano samples for ids 21..108 (index = id - 21).
    std::vector<ClipPtr> listPianoNotes;
    SceneObjectPool soundPool;
    float pianoVolume = 0;
    // Shortest held length of a font note and the fade-out time of every tone, in seconds.
    float minLength = 0.2f;
    // Samples per second of the sound-font clips.
    int sampleRate = 48000;

    void Awake() override;
    void OnDestroy() override;

    // Makes a fresh voice pool and fills it with four voices, one a frame.
    void Init();
    // Plays one note: through the singing character's font when it sings, else the lane's instrument.
    void PlaySound(const BoxBaseData& note, IVoiceSinger* character, int lane);
    // The sound-font path.
    void PlaySoundFont(const BoxBaseData& note, IVoiceSinger* character);
    // Sets the piano volume and plays the piano sample of the id (never soft).
    void playSound(int noteId, float length, bool soft, float volume);
    // Silences every voice in use at once (no fade) and gives it back to the pool.
    void StopSound();
    // Takes the lane keys when there are exactly 4, else the default lane keys.
    void SetInstOffsets(const std::vector<int>& offsets);
    bool checkInit() const { return true; }

private:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static engine::GameObject* CreateSoundObject();
    // A voice from the pool, or a new one the pool is told about when it has none free.
    engine::GameObject* GetSoundObject();
    // Runs the tone's routine, first stopping any routine still running for that voice.
    void StartVoiceRoutine(engine::GameObject* voice, engine::Routine routine);
    void StopVoiceRoutine(engine::GameObject* voice);
    void ReturnVoice(engine::GameObject* voice);
    void PlayPianoNote(int id, float length, bool soft);

    engine::Routine PlaySoundFontRoutine(ObjectRef voice, float length, SFZItem region);
    engine::Routine FadeOutAfter(ObjectRef voice, float length);
    engine::Routine FadeOutAndReturn(ObjectRef voice);

    ObjectRef soundTemplate_;
    // The routine currently driving each voice, by the voice's instance id.
    std::unordered_map<int, engine::RoutineHandle> voiceRoutines_;
};
