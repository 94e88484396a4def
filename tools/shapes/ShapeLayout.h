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

// The excluded-angle pairs of one gap sector centred at `center`, wrapping over 0 and 360.
std::vector<double> GapSector(double center, double gapAngle);

// The id of a shape node named "EnemyShape" followed by its number; throws for another name.
int ShapeIdOfName(const std::string& name);

} // namespace Shapes
