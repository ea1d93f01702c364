#pragma once
// AudioMixer: a tree of mixer groups, each with a volume in decibels, and a set of exposed
// parameters, each naming the volume of one group, that game code sets by name
// (SetFloat("Music Volume", -80)). An audio source routed to a group (its
// outputAudioMixerGroup) plays at its own volume times the gain of its group and of every
// group above it; -80 dB and below is silence, 0 dB leaves the sound as it is.
//
// The volumes are read by the software mixer while it mixes, so they are kept behind the
// mixer's mutex; the groups are shared with the channels that route to them.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixerGroup {
public:
    static constexpr float MIN_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDb() const;
    // Clamped to MIN_DB..MAX_DB; a value that is not a number is refused (false).
    bool setVolumeDb(float db);
    // The linear gain of this group and those above it. Call with the mixer's mutex held.
    float GainLocked() const;

    // The linear gain of a level in decibels (0 at MIN_DB and below).
    static float GainOfDb(float db);

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;  // guarded by the mixer's mutex
};

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return master_; }
    // A new group under `parent` (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    // The first group of that name (the master is "Master"), or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;

    // Exposes the volume of `group` under `parameter` (replacing an earlier one of that name).
    void ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group);
    bool HasParameter(const std::string& parameter) const;
    // Sets an exposed parameter in decibels; false (and nothing changes) for an unknown name or
    // a value that is not a number.
    bool SetFloat(const std::string& parameter, float value);
    // Reads an exposed parameter; false for an unknown name.
    bool GetFloat(const std::string& parameter, float& value) const;

private:
    std::string name_;
    std::shared_ptr<AudioMixerGroup> master_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace engine
