#pragma once
// WeekGraph: the story weeks as a graph, read over the level state's week list (one entry a
// week: number, id, name) and its relationships (which weeks follow a week and which
// finishing it unlocks). A week the catalogue gives no relationship follows the previous
// one in list order. Queries about a week outside the graph step to the next number.
#include <memory>
#include <string>
#include <vector>

#include "songs/SongData.h"

class WeekGraph {
public:
    WeekGraph(const std::vector<WeekInfo>& weeks, const std::vector<WeekRelationship>& relationships)
        : weeks_(weeks), relationships_(relationships) {}

    // The first song of each week up to `maxWeek`, by week number.
    static std::vector<WeekInfo> WeeksOf(const std::vector<std::shared_ptr<Song>>& songs, int maxWeek);
    // The relationships of the weeks: the catalogue's own (their next weeks sorted by week
    // number, ids of no known week last), else the linear chain.
    static std::vector<WeekRelationship> Build(const std::vector<WeekInfo>& weeks, SongData* catalogue);

    const WeekInfo* Find(int week) const;
    const WeekInfo* Find(const std::string& weekId) const;
    const WeekRelationship* RelationshipOf(int week) const;
    // The weeks after `week` (or those finishing it unlocks), as ids or as numbers.
    std::vector<std::string> NextIds(int week, bool unlockedByIt) const;
    std::vector<int> NextWeeks(int week, bool unlockedByIt) const;

private:
    const std::vector<WeekInfo>& weeks_;
    const std::vector<WeekRelationship>& relationships_;
};
