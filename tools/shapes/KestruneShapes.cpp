#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/shapes/ShapeLayout.h"

namespace {

using Json = nlohmann::ordered_json;

Json Read(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::stringstream text;
    text << in.rdbuf();
    Json block = Json::parse(text.str(), nullptr, false);
    if (!block.is_object()) throw std::runtime_error(file + " is not an object template");
    return block;
}

void Write(const std::string& file, const Json& block) {
    const std::string temporary = file + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << block.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) throw std::runtime_error("cannot replace " + file);
}

// The block's "Shapes" node, made when missing.
Json& ShapesNode(Json& block) {
    Json& children = block["children"];
    if (!children.is_array()) children = Json::array();
    for (Json& child : children) {
        if (child.value("name", "") == "Shapes") return child;
    }
    children.push_back({{"name", "Shapes"}, {"children", Json::array()}});
    return children.back();
}

int IdOf(const Json& shape) {
    for (const Json& component : shape.value("components", Json::array())) {
        if (component.value("type", "") == "SceneShapeObj") return component.value("id", 0);
    }
    return 0;
}

double Rounded(double value) { return std::round(value * 1000.0) / 1000.0; }

} // namespace

// kestrune-shapes: lays shapes of spawn points out in the block templates (content/Entity/Block/*.prefab).
int main(int argc, char** argv) {
    CLI::App app{"Shapes of spawn points in block templates: add one laid out by rule, or list them."};
    app.require_subcommand(1);

    std::string file;
    Shapes::ShapeCreator creator;
    int id = 1;
    std::string shape = "rect";
    std::vector<double> origins;
    unsigned seed = 1;
    int gaps = 0;
    double gapAngle = 45.0;
    double gapStart = 0.0;
    CLI::App* add = app.add_subcommand("add", "lay a shape out and put it into the block as EnemyShape<ID>, replacing one of that id");
    add->add_option("block", file, "block template")->required()->check(CLI::ExistingFile);
    add->add_option("--id", id, "shape id")->required()->check(CLI::PositiveNumber);
    add->add_option("--shape", shape, "rect | oval | diamond | hexagon")
        ->check(CLI::IsMember({"rect", "oval", "diamond", "hexagon"}))
        ->capture_default_str();
    add->add_option("--width", creator.Width)->capture_default_str();
    add->add_option("--height", creator.Height)->capture_default_str();
    add->add_option("--thickness", creator.Thickness)->check(CLI::PositiveNumber)->capture_default_str();
    add->add_option("--origins", origins, "x,y pairs: a copy of the shape at each")->delimiter(',');
    add->add_option("--random-count", creator.RandomCount, "thin the rectangle out to this many points");
    add->add_option("--min-distance", creator.MinDistance)->capture_default_str();
    add->add_option("--seed", seed, "seed of the thinning")->capture_default_str();
    add->add_option("--angles", creator.Angles, "excluded [from,to) pairs in degrees, 90 is left")->delimiter(',');
    add->add_option("--gaps", gaps, "that many gap sectors spread evenly");
    add->add_option("--gap-angle", gapAngle)->capture_default_str();
    add->add_option("--gap-start", gapStart, "centre of the first gap")->capture_default_str();

    std::string listed;
    CLI::App* list = app.add_subcommand("list", "the shapes of a block: id, name and point count");
    list->add_option("block", listed, "block template")->required()->check(CLI::ExistingFile);

    CLI11_PARSE(app, argc, argv);
    try {
        if (*list) {
            Json block = Read(listed);
            const Json& shapes = ShapesNode(block)["children"];
            for (const Json& node : shapes.is_array() ? shapes : Json::array()) {
                std::printf("%d %s %zu\n", IdOf(node), node.value("name", "").c_str(), node.value("children", Json::array()).size());
            }
            return 0;
        }
        creator.Shape = shape == "oval" ? Shapes::InitShape::Oval
                        : shape == "diamond" ? Shapes::InitShape::Diamond
                        : shape == "hexagon" ? Shapes::InitShape::Hexagon
                                             : Shapes::InitShape::Rect;
        if (origins.size() % 2 != 0) throw std::runtime_error("--origins takes x,y pairs");
        if (origins.size() == 2) {
            creator.Origin = {origins[0], origins[1]};
        } else if (!origins.empty()) {
            creator.IsSingleOrigin = false;
            for (size_t i = 0; i + 1 < origins.size(); i += 2) creator.OriginList.push_back({origins[i], origins[i + 1]});
        }
        creator.IsRandomPos = creator.RandomCount > 0;
        for (int j = 0; j < gaps; ++j) {
            for (double edge : Shapes::GapSector(gapStart + j * 360.0 / gaps, gapAngle)) creator.Angles.push_back(edge);
        }
        creator.IsAngles = !creator.Angles.empty();
        std::mt19937 random(seed);
        creator.draw = [&random] { return std::uniform_int_distribution<int>(0, 9999)(random); };
        creator.logError = [](const std::string& text) { std::fprintf(stderr, "kestrune-shapes: %s\n", text.c_str()); };

        Json node = {{"name", "EnemyShape" + std::to_string(id)}, {"components", Json::array({{{"type", "SceneShapeObj"}, {"id", id}}})}};
        Json points = Json::array();
        for (const Shapes::Point& p : creator.CreateShapes()) {
            points.push_back({{"name", "P" + std::to_string(points.size())}, {"position", {Rounded(p.x), 0, Rounded(p.y)}}});
        }
        node["children"] = points;
        Json block = Read(file);
        Json& shapes = ShapesNode(block)["children"];
        if (!shapes.is_array()) shapes = Json::array();
        bool replaced = false;
        for (Json& existing : shapes) {
            if (IdOf(existing) == id) {
                existing = node;
                replaced = true;
            }
        }
        if (!replaced) shapes.push_back(node);
        Write(file, block);
        std::printf("%s EnemyShape%d: %zu points\n", replaced ? "replaced" : "added", id, points.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune-shapes: %s\n", error.what());
        return 1;
    }
    return 0;
}
