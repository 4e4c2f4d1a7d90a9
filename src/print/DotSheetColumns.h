#pragma once
// The columns of a dot-sheet row as weighted shares of the row's width: the x of a column's left edge or centre
// is the weights before it (plus half its own) over the total.

#include <string>
#include <utility>
#include <vector>

class DotSheetColumns {
public:
    void AddColumn(const std::string& key, double weight) { m_columns.emplace_back(key, weight); }
    void ComputeTotal();
    // A fraction of the width; 0 when the key is absent or the total is 0.
    double GetColumnX(const std::string& key, bool centre) const;
    double GetColumnWidth(const std::string& key) const;
    double GetTotal() const { return m_total; }

private:
    std::vector<std::pair<std::string, double>> m_columns;
    double m_total = 0.0;
};
