#include "print/DotSheetColumns.h"

void DotSheetColumns::ComputeTotal()
{
    m_total = 0.0;
    for (const auto& column : m_columns)
        m_total += column.second;
}

double DotSheetColumns::GetColumnX(const std::string& key, bool centre) const
{
    if (m_total == 0.0)
        return 0.0;
    double before = 0.0;
    for (const auto& column : m_columns) {
        if (column.first == key)
            return (before + (centre ? column.second / 2.0 : 0.0)) / m_total;
        before += column.second;
    }
    return 0.0;
}

double DotSheetColumns::GetColumnWidth(const std::string& key) const
{
    for (const auto& column : m_columns)
        if (column.first == key)
            return column.second;
    return 0.0;
}
