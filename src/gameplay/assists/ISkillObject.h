#pragma once
// ISkillObject: what a skill may act on. The auto-play and healing skills each look for their
// own kind among the objects they are given.
class ISkillObject {
public:
    virtual ~ISkillObject() = default;
};
