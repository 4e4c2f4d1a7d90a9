#include "print/SetStripLayout.h"

#include <wx/intl.h>

#include <algorithm>

namespace crv {

namespace {

int I(double v)
{
    return static_cast<int>(v);
}

} // namespace

SetStripLayout LayOutSetStrip(const SetStripDrill& d, double s, double pixelsPerMm,
    const std::function<int(const wxString&)>& textWidth, const std::function<int(const wxString&)>& textHeight)
{
    SetStripLayout out;
    const auto line = [&](int x1, int y1, int x2, int y2) {
        SetStripItem it;
        it.kind = SetStripItem::Line;
        it.x1 = x1;
        it.y1 = y1;
        it.x2 = x2;
        it.y2 = y2;
        out.items.push_back(it);
    };
    const auto text = [&](const wxString& t, int x, int y, SetStripItem::Style style, bool centred) {
        SetStripItem it;
        it.kind = SetStripItem::Text;
        it.text = t;
        it.x1 = x;
        it.y1 = y;
        it.style = style;
        it.centred = centred;
        out.items.push_back(it);
    };
    const auto dot = [&](int x) {
        SetStripItem it;
        it.kind = SetStripItem::Dot;
        it.x1 = x;
        it.x2 = I(0.5 * s);
        out.items.push_back(it);
    };

    const int S = d.set;
    const int b = d.subset;
    // Sets that do not exist (the one after the last) still show their start line and label.
    const auto subsetsOf = [&](int t) { return t >= 1 && t <= d.setCount ? std::max(1, d.subsetsOf(t)) : 1; };
    const auto total = [&](int t) { return t >= 1 && t <= d.setCount ? d.totalCounts(t) : 0; };
    const auto counts = [&](int t, int k) { return t >= 1 && t <= d.setCount ? d.subsetCounts(t, k) : 0; };

    int begin = 0, end = 0, n = 0, first = 8, c0 = 0;
    bool headCut[2] = { false, false };
    bool tailCut[2] = { false, false };
    if (b >= 1) {
        begin = S;
        end = S + 1;
        n = total(S);
        if (n <= 16) {
            first = n;
        } else {
            c0 = 0;
            for (int k = 0; k < b; ++k)
                c0 += counts(S, k);
            headCut[0] = c0 > 8;
            tailCut[0] = (n - c0) > 8;
            first = 16;
        }
    } else {
        begin = S == 1 ? 1 : S - 1;
        end = S == d.setCount ? S : S + 1;
        if (end >= begin + 2) {
            int a = total(begin);
            if (a > 8) {
                headCut[0] = true;
                a = 8;
            }
            int c = total(begin + 1);
            if (c > 8) {
                tailCut[1] = true;
                c = 8;
            }
            n = a + c;
        } else {
            n = total(begin);
            if (n > 16) {
                if (S == 1)
                    tailCut[0] = true;
                else if (S == d.setCount)
                    headCut[0] = true;
                first = 16;
            } else {
                first = n;
            }
        }
    }
    if (d.setCount == 1)
        n = 0;
    n = std::min(n, 16);
    out.countsLaidOut = n;

    const int step = I(4.0 * s);
    int x = 30 + I(-35.0 * pixelsPerMm) + (16 - n) * step;

    wxString title = _("Set ") + d.pageLabel;
    if (!d.rehearsalMark.empty())
        title += d.rehearsalMark;
    text(title, I(70.0 * s), I(-s), SetStripItem::Title, true);

    const wxString cts = _("cts");
    const int labelDx = I(s) + I(-5.0 * pixelsPerMm);
    for (int t = begin; t <= end; ++t) {
        const int setStart = x;
        line(x, I(s), x, I(-5.0 * s));
        out.places += '|';
        int i = 1;
        bool prevTick = true;
        int j = 0;
        const int shown = t == begin ? first : 8;
        const int subsets = subsetsOf(t);
        for (int k = 0; k < subsets; ++k) {
            const int subStart = x;
            if (k == 0) {
                text(_("Set ") + d.setLabel(t), I(x + labelDx), I(-9.5 * s), SetStripItem::Label, false);
            } else if (prevTick) {
                line(x, I(s), x, I(-3.0 * s));
                out.places += ':';
                text(d.setLabel(t) + d.subsetSuffix(t, k), I(x + labelDx), I(-7.0 * s), SetStripItem::Label, false);
            }
            if (t == S && k == b) {
                SetStripItem it;
                it.kind = SetStripItem::Marker;
                it.x1 = x;
                out.items.push_back(it);
                out.places += '^';
            }
            if (t >= end)
                break;
            const int m = counts(t, k);
            bool lastTick = false;
            int dotA = 0;
            bool firstDot = true;
            for (int c = 0; c < m; ++c, ++i) {
                enum { Skip, Blank, Tick, DotPlace } outcome = Tick;
                if (b >= 1 && k < b && headCut[0]) {
                    outcome = i <= c0 - 8 ? Skip : (i <= c0 - 6 ? DotPlace : Tick);
                } else if (b >= 1 && k >= b) {
                    ++j;
                    if (tailCut[0])
                        outcome = j < 6 ? Tick : (j <= 7 ? DotPlace : (j == 8 ? Blank : Skip));
                } else if (b <= 0 && headCut[t - begin]) {
                    const int T = total(t);
                    outcome = i <= T - shown ? Skip : (i <= T - shown + 2 ? DotPlace : Tick);
                } else if (b <= 0 && tailCut[t - begin]) {
                    outcome = i < shown - 2 ? Tick : (i <= shown - 1 ? DotPlace : (i == shown ? Blank : Skip));
                }
                lastTick = outcome == Tick;
                switch (outcome) {
                case Skip:
                    break;
                case Blank:
                    x += step;
                    out.places += '_';
                    break;
                case Tick:
                    x += step;
                    line(x, 0, x, I(-s));
                    out.places += 'T';
                    break;
                case DotPlace:
                    x += step;
                    dot(x);
                    if (firstDot) {
                        dotA = x;
                        firstDot = false;
                    } else {
                        dot((dotA + x) / 2);
                        firstDot = true;
                    }
                    out.places += '.';
                    break;
                }
            }
            const int subEnd = x;
            const bool cutFirst = headCut[0] && k == 0 && (b > 1 || S > t);
            if (subsets > 1 && m >= 3 && (prevTick || lastTick || k == b - 1) && !cutFirst) {
                const wxString label = wxString::Format("%d", m) + cts;
                const int w = textWidth(label);
                const int mid = subStart + (subEnd - subStart) / 2;
                const int left = mid - w / 2;
                text(label, mid, I(-4.0 * s), SetStripItem::CountLabel, true);
                line(I(subStart + s), I(-2.0 * s), I(left - s), I(-2.0 * s));
                line(I(subEnd - s), I(-2.0 * s), I(left + s + w), I(-2.0 * s));
            }
            if (m > 0)
                prevTick = lastTick;
        }
        const int setEnd = x;
        if (t < end) {
            const wxString label = wxString::Format("%d", total(t)) + cts;
            const int w = textWidth(label);
            const int h = textHeight(label);
            const int mid = setStart + (setEnd - setStart) / 2;
            const int left = mid - w / 2;
            text(label, left, I(1.5 * s), SetStripItem::CountLabel, false);
            line(I(setStart + s), h, I(left - s), h);
            line(I(setEnd - s), h, I(left + s + w), h);
        }
    }
    if (b > 0 && d.halt)
        text(_("This page will not print."), I(-20.0 * s), I(-15.0 * s), SetStripItem::HaltNotice, false);
    return out;
}

} // namespace crv
