/*
 * Turns the settings of a shape into a list of points around its centre, and fills in the settings
 * of a whole group. CreateShapes picks one outline; each outline sends its points through
 * CreateObject, which drops those in an excluded sector and moves or copies the rest to the
 * origins. ShapeGroupCreator::BatchInit prepares a group's creators, whose CreateShapes the caller
 * then runs. The numbering functions at the end work on names and ids alone.
 */
#include "tools/shapes/ShapeLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Shapes {

namespace {

constexpr double kPi = std::numbers::pi;

double Length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

} // namespace

// Angles run from just above 0 to 360: left is 90, down 180, right 270 and straight up 360. For
// (-1, 0) the arccosine gives 90, negated for the left half, plus 180, so 90. A list that is empty
// or of odd length excludes nothing.
bool ShapeCreator::CheckAngles(Point p) const {
    if (!IsAngles || Angles.empty() || Angles.size() % 2 != 0) return true;
    double alpha = 0.0;
    // The centre has no direction and ends up at 180 without a division by zero; the clamp keeps
    // rounding from taking acos out of its range, which would give NaN.
    if (Length(p) >= 1e-15) alpha = std::acos(std::clamp(-p.y / Length(p), -1.0, 1.0)) * 180.0 / kPi;
    const double a = (p.x >= 0 ? alpha : -alpha) + 180.0;
    for (size_t k = 0; k + 1 < Angles.size(); k += 2) {
        if (Angles[k] <= a && a < Angles[k + 1]) return false;
    }
    return true;
}

void ShapeCreator::CreateObject(const std::vector<Point>& points, std::vector<Point>& out) const {
    for (const Point& p : points) {
        // The sector test comes before the origin is added, so gaps are seen from the shape's own
        // centre.
        if (!CheckAngles(p)) continue;
        if (IsSingleOrigin) {
            out.push_back({p.x + Origin.x, p.y + Origin.y});
        } else {
            for (const Point& o : OriginList) out.push_back({p.x + o.x, p.y + o.y});
        }
    }
}

// A count of -1 fills the grid at spacing 1, a positive count asks for that many random points,
// and 0 places none. MinDistance is checked among the points of this call alone.
void ShapeCreator::CreateRectCube(int width, int length, double x, double y, int count, std::vector<Point>& out) const {
    std::vector<Point> points;
    if (count == -1) {
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < length; ++j) points.push_back({x + i, y + j});
        }
    } else if (count > 0) {
        int draws = 0;
        while (static_cast<int>(points.size()) < count) {
            // Bounds the search when the points do not fit: for a count of 3 it gives up after 30
            // tries and keeps what it has.
            if (++draws > 10 * count) {
                if (logError) logError("Not Enough Place To Create!");
                break;
            }
            const int r1 = draw ? draw() : 0;
            const int r2 = draw ? draw() : 0;
            const Point p{x + (width - 1) * r1 / 10000.0, y + (length - 1) * r2 / 10000.0};
            const bool tooClose = std::any_of(points.begin(), points.end(), [&](const Point& q) {
                return Length({p.x - q.x, p.y - q.y}) < MinDistance;
            });
            if (!tooClose) points.push_back(p);
        }
    }
    CreateObject(points, out);
}

void ShapeCreator::CreateRect(std::vector<Point>& out) const {
    if (Height == 1 && Width == 1) {
        CreateObject({{0.0, 0.0}}, out);
        return;
    }
    if (Height < 2 || Width < 2) return;
    const int t = Thickness;
    // Puts the columns at spacing 1 around 0: width 8 runs from -3.5 to 3.5, width 7 from -3 to 3.
    // Further thickness is added outwards.
    const double left = -(Width / 2) + (Width % 2 == 0 ? 0.5 : 0.0);
    const double right = -left;
    const double bottom = -(Height / 2) + (Height % 2 == 0 ? 0.5 : 0.0);
    const double top = -bottom;
    int corner = -1, across = -1, along = -1;
    if (IsRandomPos) {
        const int r = RandomCount;
        // Splits the count by each part's share of the cells, and the sides take what rounding
        // leaves. For 8 by 12, thickness 1 and 18 points: total 36, corner 0, across 3, along (18
        // - 0 - 6) / 2 = 6, together 18.
        const int total = 2 * t * (Height - 2) + 2 * t * (Width - 2) + 4 * t * t;
        corner = total == 0 ? 0 : t * t * r / total;
        across = total == 0 ? 0 : t * (Width - 2) * r / total;
        along = (r - 4 * corner - 2 * across) / 2;
    }
    CreateRectCube(t, t, left - (t - 1), bottom - (t - 1), corner, out);
    CreateRectCube(t, t, left - (t - 1), top, corner, out);
    CreateRectCube(t, t, right, top, corner, out);
    CreateRectCube(t, t, right, bottom - (t - 1), corner, out);
    CreateRectCube(t, Height - 2, left - (t - 1), bottom + 1, along, out);
    CreateRectCube(t, Height - 2, right, bottom + 1, along, out);
    CreateRectCube(Width - 2, t, left + 1, bottom - (t - 1), across, out);
    CreateRectCube(Width - 2, t, left + 1, top, across, out);
}

void ShapeCreator::CreateSingleOval(int width, int height, std::vector<Point>& out) const {
    // About one point per unit along a circle of the larger diameter: 8 by 12 gives 37.
    const int n = static_cast<int>(std::max(width, height) * kPi);
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) {
        const double theta = 2.0 * kPi * i / n;
        points.push_back({(width / 2) * std::sin(theta), (height / 2) * std::cos(theta)});
    }
    CreateObject(points, out);
}

void ShapeCreator::CreateOval(std::vector<Point>& out) const {
    if (Height < 2 || Width < 2) return;
    for (int r = 0; r < Thickness; ++r) CreateSingleOval(Width + 2 * r, Height + 2 * r, out);
}

void ShapeCreator::CreateLine(Point start, Point end, std::vector<Point>& out) const {
    const Point d{end.x - start.x, end.y - start.y};
    // The end point is left out because the next line starts there, which keeps corners from
    // appearing twice. A line shorter than 1 has n = 0 and gives no point.
    const int n = static_cast<int>(Length(d));
    std::vector<Point> points;
    for (int i = 0; i < n; ++i) points.push_back({start.x + d.x * i / n, start.y + d.y * i / n});
    CreateObject(points, out);
}

void ShapeCreator::CreateDiamond(std::vector<Point>& out) const {
    if (Height < 2 || Width < 2) return;
    for (int ring = 0, k = 0; ring < Thickness; ++ring, k += 2) {
        // Each ring reaches 1 further out than the last. At 8 by 12 a side is 7.2 long, so the
        // first ring has 4 * 7 = 28 points.
        const double hw = (Width + k) / 2.0, hh = (Height + k) / 2.0;
        CreateLine({0, hh}, {-hw, 0}, out);
        CreateLine({-hw, 0}, {0, -hh}, out);
        CreateLine({0, -hh}, {hw, 0}, out);
        CreateLine({hw, 0}, {0, hh}, out);
    }
}

void ShapeCreator::CreateHexagon(std::vector<Point>& out) const {
    if (Height < 3 || Width < 4) return;
    for (int ring = 0, k = 0; ring < Thickness; ++ring, k += 2) {
        // Top and bottom edges are half the width: 8 by 12 gives 4 points on each and 6 on each
        // slanted side, 32 in all.
        const double qw = (Width + k) / 4.0, hw = (Width + k) / 2.0, hh = (Height + k) / 2.0;
        CreateLine({-qw, hh}, {qw, hh}, out);
        CreateLine({qw, hh}, {hw, 0}, out);
        CreateLine({hw, 0}, {qw, -hh}, out);
        CreateLine({qw, -hh}, {-qw, -hh}, out);
        CreateLine({-qw, -hh}, {-hw, 0}, out);
        CreateLine({-hw, 0}, {-qw, hh}, out);
    }
}

std::vector<Point> ShapeCreator::CreateShapes() const {
    std::vector<Point> out;
    switch (Shape) {
    case InitShape::Rect: CreateRect(out); break;
    case InitShape::Oval: CreateOval(out); break;
    case InitShape::Diamond: CreateDiamond(out); break;
    case InitShape::Hexagon: CreateHexagon(out); break;
    }
    return out;
}

std::vector<double> GapSector(double center, double gapAngle) {
    std::vector<double> pairs;
    // For a centre from 0 to 360, the part beyond either end is added as a pair on the other side:
    // centre 0 and angle 45 give [337.5, 361) and [-22.5, 22.5). The 361 is needed because
    // straight up is 360 and the upper bound is exclusive.
    const double from = center - gapAngle / 2, to = center + gapAngle / 2;
    if (from < 0) pairs.insert(pairs.end(), {from + 360, 361});
    if (to > 360) pairs.insert(pairs.end(), {-1, to - 360});
    pairs.insert(pairs.end(), {from, to});
    return pairs;
}

bool ShapeGroupCreator::CheckDistance(Point position, const std::vector<Point>& list) const {
    return std::none_of(list.begin(), list.end(), [&](const Point& q) {
        return Length({position.x - q.x, position.y - q.y}) < 2.0 * Thickness;
    });
}

bool ShapeGroupCreator::CheckAngle(int angle, const std::vector<int>& list) const {
    return std::none_of(list.begin(), list.end(), [&](int used) { return std::abs(angle - used) < GapAngle; });
}

std::vector<Point> ShapeGroupCreator::RandomOrigins() const {
    std::vector<Point> spacing;
    for (int k = 0; k < OriginCount; ++k) {
        // Edges 0 and 1 lie at MinVec.y and MaxVec.y, 2 and 3 at MinVec.x and MaxVec.x; a box
        // without height uses the first two. If 100 draws are all too close to earlier origins,
        // the last one is kept. drawInteger and drawNumber must be set.
        const int edge = drawInteger(0, 3);
        const bool odd = edge % 2 != 0;
        Point p;
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (edge < 2 || MaxVec.y == MinVec.y) {
                p = {drawNumber(MinVec.x, MaxVec.x), odd ? MaxVec.y : MinVec.y};
            } else {
                p = {odd ? MaxVec.x : MinVec.x, drawNumber(MinVec.y, MaxVec.y)};
            }
            if (CheckDistance(p, spacing)) break;
        }
        spacing.push_back(p);
    }
    return spacing;
}

std::vector<double> ShapeGroupCreator::Gaps(int index, int count) const {
    std::vector<double> angles;
    std::vector<int> centres;
    for (int j = 0; j < GapCount; ++j) {
        double centre = 0.0;
        if (IsRandomGap) {
            int c = drawInteger(0, 359);
            for (int again = 0; again < 100 && !CheckAngle(c, centres); ++again) c = drawInteger(0, 359);
            centres.push_back(c);
            centre = c;
        } else {
            // Turns the gaps a step further for each shape: 2 gaps and 3 shapes give centres 0 and
            // 180, then 60 and 240, then 120 and 300.
            centre = j * 360.0 / GapCount + index * 360.0 / (static_cast<double>(GapCount) * count);
        }
        for (double edge : GapSector(centre, GapAngle)) angles.push_back(edge);
    }
    return angles;
}

void ShapeGroupCreator::BatchInit(std::vector<ShapeCreator>& children) const {
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        ShapeCreator& child = children[i];
        child.Shape = Shape;
        child.Height = Height;
        child.Width = Width;
        child.Thickness = Thickness;
        child.IsRandomPos = IsRandomPos;
        child.RandomCount = RandomCount;
        child.MinDistance = MinDistance;
        child.IsSingleOrigin = !IsRandomOrigin;
        if (IsRandomOrigin) {
            child.OriginList = RandomOrigins();
        } else {
            child.Origin = Origin;
        }
        if (GapCount <= 0) {
            child.IsAngles = false;
        } else {
            child.IsAngles = true;
            child.Angles = Gaps(i, n);
        }
    }
}

std::vector<std::string> ShapeGroupCreator::ReNameChildren(int count) {
    // An empty group ends at BaseID - 1, so a group directly after it starts at the same number.
    MaxID = count + BaseID - 1;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("EnemyShape" + std::to_string(BaseID + i));
    return names;
}

void ReNameChildrenWithPre(std::vector<GroupSibling>& siblings) {
    // Must go front to back, as a BaseID rests on the MaxID just set for the group before. A group
    // behind a lone shape keeps its numbers.
    for (size_t k = 0; k < siblings.size(); ++k) {
        GroupSibling& sibling = siblings[k];
        if (!sibling.group) continue;
        if (k == 0) {
            sibling.group->BaseID = 1;
        } else if (siblings[k - 1].group) {
            sibling.group->BaseID = siblings[k - 1].group->MaxID + 1;
        } else {
            continue;
        }
        sibling.group->ReNameChildren(sibling.childCount);
    }
}

int ShapeIdOfName(const std::string& name) {
    constexpr size_t kPrefix = 10;  // "EnemyShape"
    if (name.size() <= kPrefix) throw std::invalid_argument("not a shape name: " + name);
    size_t used = 0;
    // stoi stops at the first non-digit, so used must reach the end: EnemyShape12 gives 12,
    // EnemyShape12a throws. stoi itself throws when no number follows or it does not fit an int.
    const int id = std::stoi(name.substr(kPrefix), &used);
    if (used != name.size() - kPrefix) throw std::invalid_argument("not a shape name: " + name);
    return id;
}

} // namespace Shapes
