// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/detail_maps.h"

#include <array>

#include "core/regions.h"

namespace rules {

// Looks up which countries of a region have a detail picture, and how large that picture may be
// shown. The table is built on the first call and kept for the life of the program, so the
// references handed out stay valid. The position of a list in the table is the region index; the
// empty lists hold the places of regions without pictures and must stay.
const std::vector<DetailEntry>& detailMaps(int region) {
    static const std::array<std::vector<DetailEntry>, core::kRegionCount> entries = {{
        {{5, "\\detail\\indonesia_d.gif"},
         {7, "\\detail\\singapol_d.gif"},
         {10, "\\detail\\burunei_d.gif"},
         {12, "\\detail\\maresia_d.gif"},
         {21, "\\detail\\morujibu_d.gif"},
         {22, "\\detail\\higasiT_d.gif"}},
        {},
        {{3, "\\detail\\isuraeru_d.gif"},
         {7, "\\detail\\kataru_d.gif"},
         {9, "\\detail\\queto_d.gif"},
         {13, "\\detail\\baren_d.gif"},
         {15, "\\detail\\rebanon_d.gif"}},
        {{18, "\\detail\\andora_D.gif"},
         {28, "\\detail\\batikan_D.gif"},
         {32, "\\detail\\maruta_D.gif"},
         {33, "\\detail\\monako_D.gif"},
         {34, "\\detail\\rihitensyutain_D.gif"},
         {35, "\\detail\\rukusenburuku_D.gif"}},
        {{7, "\\detail\\kaboberude_D.gif"},
         {10, "\\detail\\ganbia_D.gif"},
         {12, "\\detail\\giniabisau_D.gif"},
         {15, "\\detail\\komoro_D.gif"},
         {18, "\\detail\\santomepurinsipe_D.gif"},
         {21, "\\detail\\jibuti_D.gif"},
         {24, "\\detail\\suwajirando_D.gif"},
         {25, "\\detail\\seisyeru_D.gif"},
         {26, "\\detail\\sekidouginia_D.gif"},
         {38, "\\detail\\burunji_D.gif"},
         {42, "\\detail\\maraui_D.gif"},
         {46, "\\detail\\morisyasu_D.gif"},
         {51, "\\detail\\ruwanda_D.gif"}},
        {{6, "\\detail\\erusarubadoru_D.gif"},
         {9, "\\detail\\guatemara_D.gif"},
         {11, "\\detail\\kosutarika_D.gif"},
         {22, "\\detail\\nikaragua_D.gif"},
         {24, "\\detail\\panama_D.gif"},
         {30, "\\detail\\berizu_D.gif"},
         {33, "\\detail\\honjurasu_D.gif"}},
        {},
    }};
    // A static empty list, because the function returns a reference and a local one would be gone
    // by then. It answers for a region out of range.
    static const std::vector<DetailEntry> none;
    return region >= 0 && region < int(entries.size()) ? entries[region] : none;
}

// Keys are one below the country number: in region 0, country 8 is found under key 7 and gives
// "\detail\singapol_d.gif". An unknown region ends in the same empty string as an unknown key.
QString detailMapLiteral(int region, int key) {
    for (const auto& [k, literal] : detailMaps(region)) {
        if (k == key) return literal;
    }
    return QString();
}

// Region 5 has a smaller limit; other values, even those out of range, get 250 by 250.
std::pair<int, int> detailMapLimit(int region) {
    return region == 5 ? std::pair{156, 205} : std::pair{250, 250};
}

}  // namespace rules
