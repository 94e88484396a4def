#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Shapes {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

enum class InitShape { Rect = 0, Oval = 1, Diamond = 2, Hexagon = 3 };

// How one shape of a block is laid out: a rectangle ring, ovals, a diamond or a hexagon of `Height` by `Width`
// cells and `Thickness` rings, at one origin or at each of a list, the rectangle optionally thinned out at
// random, with sectors of excluded angles. Points are on the ground plane: (x, y) is placed at (x, 0, y).
struct ShapeCreator {
    InitShape Shape = InitShape::Rect;
    int Height = 12;
    int Width = 8;
    int Thickness = 1;
    bool IsSingleOrigin = true;
    Point Origin;
    std::vector<Point> OriginList;
    bool IsRandomPos = false;
    int RandomCount = -1;
    double MinDistance = 1.0;
    bool IsAngles = false;
    std::vector<double> Angles;  // pairs [from, to) in degrees

    // Uniform integers from 0 to 9999 for the thinning.
    std::function<int()> draw;
    // Error lines ("Not Enough Place To Create!").
    std::function<void(const std::string&)> logError;

    // The placed points of the chosen shape.
    std::vector<Point> CreateShapes() const;
    bool CheckAngles(Point p) const;

private:
    void CreateRect(std::vector<Point>& out) const;
    void CreateOval(std::vector<Point>& out) const;
    void CreateDiamond(std::vector<Point>& out) const;
    void CreateHexagon(std::vector<Point>& out) const;
    void CreateRectCube(int width, int length, double x, double y, int count, std::vector<Point>& out) const;
    void CreateSingleOval(int width, int height, std::vector<Point>& out) const;
    void CreateLine(Point start, Point end, std::vector<Point>& out) const;
    void CreateObject(const std::vector<Point>& points, std::vector<Point>& out) const;
};

// Sets up the ShapeCreator children of one group at once: the same shape, an origin (or random origins on the
// edges of the rectangle from MinVec to MaxVec) and gap sectors spread evenly or at random; and numbers the
// children "EnemyShape" BaseID, BaseID + 1, ...
struct ShapeGroupCreator {
    InitShape Shape = InitShape::Rect;
    int Height = 12;
    int Width = 8;
    int Thickness = 1;
    bool IsRandomPos = false;
    int RandomCount = -1;
    double MinDistance = 0.5;
    Point Origin;
    bool IsRandomOrigin = false;
    Point MinVec;
    Point MaxVec;
    int OriginCount = 1;
    int GapCount = 0;
    double GapAngle = 45.0;
    bool IsRandomGap = false;
    int BaseID = 1;
    int MaxID = 1;

    // Uniform draws: an integer from `min` to `max` inclusive, and a number in [min, max].
    std::function<int(int min, int max)> drawInteger;
    std::function<double(double min, double max)> drawNumber;

    // Copies the settings, origins and gaps into every child; child i of n is turned by i / n of a gap step.
    void BatchInit(std::vector<ShapeCreator>& children) const;
    // The names of `count` children numbered from BaseID; MaxID becomes the last number.
    std::vector<std::string> ReNameChildren(int count);
    // True when `position` is at least 2 x Thickness away from every point of `list`.
    bool CheckDistance(Point position, const std::vector<Point>& list) const;
    // True when `angle` is at least GapAngle away from every centre of `list`.
    bool CheckAngle(int angle, const std::vector<int>& list) const;

private:
    std::vector<Point> RandomOrigins() const;
    std::vector<double> Gaps(int index, int count) const;
};

// One child of a parent of groups: its group, or none, and the number of that group's children.
struct GroupSibling {
    ShapeGroupCreator* group = nullptr;
    int childCount = 0;
};

// Numbers consecutive groups among siblings in one run: the first gets BaseID 1 and each group that follows a
// group starts after its MaxID; a sibling that is no group breaks the run (the group after it keeps its BaseID).
void ReNameChildrenWithPre(std::vector<GroupSibling>& siblings);

// The excluded-angle pairs of one gap sector centred at `center`, wrapping over 0 and 360.
std::vector<double> GapSector(double center, double gapAngle);

// The id of a shape node named "EnemyShape" followed by its number; throws for another name.
int ShapeIdOfName(const std::string& name);

} // namespace Shapes
