/*
 * Keeps a tree of groups whose decibel levels are turned into one linear gain while a channel is
 * mixed. Each group owns its parent and knows nothing of its children, so no ownership cycle
 * forms. Parameters map a name to a group, and setting one goes through that group's setVolumeDb.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/Mixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

float AudioMixerGroup::volumeDb() const {
    std::lock_guard lock(Mixer::Get().mutex());
    return volumeDb_;
}

bool AudioMixerGroup::setVolumeDb(float db) {
    if (std::isnan(db)) return false;
    Mixer& m = Mixer::Get();
    // Sync runs before the lock and the change, so audio up to now is mixed at the old level.
    m.Sync();
    std::lock_guard lock(m.mutex());
    m.NoteChange();
    volumeDb_ = std::clamp(db, MIN_DB, MAX_DB);
    return true;
}

float AudioMixerGroup::GainOfDb(float db) {
    // Written as a negation so that NaN also gives 0. Above the floor, 20 dB is a factor of 10 and
    // -6 dB about 0.5.
    if (!(db > MIN_DB)) return 0.0f;
    return std::pow(10.0f, std::min(db, MAX_DB) / 20.0f);
}

float AudioMixerGroup::GainLocked() const {
    float gain = 1.0f;
    // Reads volumeDb_ directly, since volumeDb() would lock the mutex the caller already holds.
    // Two nested groups at -6 dB give about 0.25.
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= GainOfDb(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name)
    : name_(std::move(name)), master_(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
    groups_.push_back(master_);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, std::shared_ptr<AudioMixerGroup> parent) {
    auto group = std::make_shared<AudioMixerGroup>(name, parent ? std::move(parent) : master_);
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

void AudioMixer::ExposeVolume(const std::string& parameter, std::shared_ptr<AudioMixerGroup> group) {
    // A null group is ignored, so SetFloat and GetFloat can dereference what they find.
    if (group) exposed_[parameter] = std::move(group);
}

bool AudioMixer::HasParameter(const std::string& parameter) const { return exposed_.contains(parameter); }

bool AudioMixer::SetFloat(const std::string& parameter, float value) {
    const auto it = exposed_.find(parameter);
    return it != exposed_.end() && it->second->setVolumeDb(value);
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
    const auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    value = it->second->volumeDb();
    return true;
}

}  // namespace engine
