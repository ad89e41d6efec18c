// SPDX-License-Identifier: GPL-3.0-or-later
// Replays review histories through the FSRS scheduler, for the agreement check in
// tools/fsrs-check. One history a line on standard input:
//
//   <query time> <time>:<grade> <time>:<grade> ...
//
// times in milliseconds since the epoch, grades 1 (Again) to 4 (Easy). One line out for each:
//
//   <retrievability at the query time> <due>,<stability>,<difficulty>,<state>,<scheduled days>,
//   <elapsed days>,<reps>,<lapses>,<learning step> ...   (one group after each review)

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "rules/fsrs_scheduler.h"

int main() {
    const rules::FsrsScheduler scheduler;
    std::string line;
    long lineNumber = 0;
    while (std::getline(std::cin, line)) {
        ++lineNumber;
        std::istringstream in(line);
        long long query = 0;
        if (!(in >> query)) {
            std::cerr << "line " << lineNumber << ": no query time\n";
            return 2;
        }
        std::string out;
        rules::Card card;
        bool first = true;
        std::string review;
        char buffer[256];
        while (in >> review) {
            long long at = 0;
            int grade = 0;
            if (std::sscanf(review.c_str(), "%lld:%d", &at, &grade) != 2 || grade < 1 ||
                grade > 4) {
                std::cerr << "line " << lineNumber << ": not a review: " << review << "\n";
                return 2;
            }
            if (first) card = rules::FsrsScheduler::newCard(at);
            first = false;
            card = scheduler.next(card, at, static_cast<rules::Rating>(grade));
            std::snprintf(buffer, sizeof buffer, " %lld,%.17g,%.17g,%d,%d,%d,%d,%d,%d",
                          static_cast<long long>(card.due), card.stability, card.difficulty,
                          static_cast<int>(card.state), card.scheduledDays, card.elapsedDays,
                          card.reps, card.lapses, card.learningSteps);
            out += buffer;
        }
        std::snprintf(buffer, sizeof buffer, "%.17g", scheduler.retrievability(card, query));
        std::cout << buffer << out << '\n';
    }
    return 0;
}
