/*
 * Keeps one table set per process, built during the first call.
 */
#include "text/cp932_tables.h"

namespace text {

const Cp932Tables& Cp932TablesInstance() {
    static const std::unique_ptr<Cp932Tables> tables = BuildCp932Tables();
    return *tables;
}

}  // namespace text
