/*
 * Builds the list of story weeks and their links, then answers which weeks follow a given one.
 * WeeksOf makes the week list from the songs, Build makes the relationships from that list, and a
 * WeekGraph over both serves the queries. The graph holds references to the two lists, so they
 * must outlive it, and the pointers it returns point into them.
 */
#include "songs/WeekGraph.h"

#include <algorithm>
#include <climits>
#include <map>

std::vector<WeekInfo> WeekGraph::WeeksOf(const std::vector<std::shared_ptr<Song>>& songs, int maxWeek) {
    std::vector<WeekInfo> infos;
    std::map<int, const Song*> firstOfWeek;
    // emplace ignores a week already present, so the first song in list order stands for its week,
    // and the map yields the weeks in ascending order.
    for (const auto& song : songs)
        if (song && song->week >= 0 && song->week <= maxWeek) firstOfWeek.emplace(song->week, song.get());
    for (const auto& [week, song] : firstOfWeek) {
        WeekInfo info;
        info.week = song->week;
        info.weekId = song->weekId;
        info.weekName = song->singer;
        info.iconOP = song->opCharacterIcon;
        infos.push_back(std::move(info));
    }
    return infos;
}

std::vector<WeekRelationship> WeekGraph::Build(const std::vector<WeekInfo>& weeks, SongData* catalogue) {
    // A named local, because the graph keeps a reference to it; a temporary would be gone before
    // the first lookup.
    const std::vector<WeekRelationship> none;
    const WeekGraph lookup(weeks, none);
    std::vector<WeekRelationship> out;
    // Ids that name no week sort after the known ones.
    auto sortByWeek = [&lookup](std::vector<std::string>& ids) {
        std::stable_sort(ids.begin(), ids.end(), [&lookup](const std::string& a, const std::string& b) {
            const WeekInfo* wa = lookup.Find(a);
            const WeekInfo* wb = lookup.Find(b);
            const int ka = wa ? wa->week : INT_MAX;
            const int kb = wb ? wb->week : INT_MAX;
            return ka < kb;
        });
    };
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        const std::string& weekId = weeks[i].weekId;
        WeekRelationship* fromCatalogue = nullptr;
        if (catalogue)
            for (auto& r : catalogue->weeksRelationships)
                if (r.weekId == weekId) {
                    fromCatalogue = &r;
                    break;
                }
        if (fromCatalogue) {
            // Sorts the catalogue's own list in place before copying it, so the catalogue changes
            // too. The list of weeks it can unlock keeps its order.
            sortByWeek(fromCatalogue->nextWeeksId);
            out.push_back(*fromCatalogue);
            continue;
        }
        WeekRelationship linear;
        linear.weekId = weekId;
        // For weeks a, b, c, the entry of b gets next c and previous a; a has no previous and c no
        // next.
        if (i + 1 < weeks.size()) linear.nextWeeksId.push_back(weeks[i + 1].weekId);
        if (i > 0) linear.previousWeeksId.push_back(weeks[i - 1].weekId);
        linear.nextWeeksIdCanUnlock = linear.nextWeeksId;
        out.push_back(std::move(linear));
    }
    return out;
}

const WeekInfo* WeekGraph::Find(int week) const {
    for (const auto& info : weeks_)
        if (info.week == week) return &info;
    return nullptr;
}

const WeekInfo* WeekGraph::Find(const std::string& weekId) const {
    for (const auto& info : weeks_)
        if (info.weekId == weekId) return &info;
    return nullptr;
}

// Goes from number to id to relationship. Null means either an unknown week or one without a
// relationship.
const WeekRelationship* WeekGraph::RelationshipOf(int week) const {
    const WeekInfo* info = Find(week);
    if (!info) return nullptr;
    for (const auto& r : relationships_)
        if (r.weekId == info->weekId) return &r;
    return nullptr;
}

std::vector<std::string> WeekGraph::NextIds(int week, bool unlockedByIt) const {
    std::vector<std::string> ids;
    if (const WeekRelationship* r = RelationshipOf(week)) {
        // Ids that name no week of the list are left out, so the result can be empty.
        for (const auto& id : unlockedByIt ? r->nextWeeksIdCanUnlock : r->nextWeeksId)
            if (Find(id)) ids.push_back(id);
    } else if (const WeekInfo* next = Find(week + 1)) {
        ids.push_back(next->weekId);
    }
    return ids;
}

std::vector<int> WeekGraph::NextWeeks(int week, bool unlockedByIt) const {
    std::vector<int> weeks;
    if (const WeekRelationship* r = RelationshipOf(week)) {
        for (const auto& id : unlockedByIt ? r->nextWeeksIdCanUnlock : r->nextWeeksId)
            if (const WeekInfo* info = Find(id)) weeks.push_back(info->week);
    } else {
        // Unlike NextIds, this does not check that the week exists: in a graph of weeks 0 to 3,
        // asking about 9 gives 10 here and nothing there.
        weeks.push_back(week + 1);
    }
    return weeks;
}
