// Says whether a PNG shows a picture rather than one flat colour: exit 0 when it has at least
// MIN_COLOURS distinct colours, 1 when not, 2 when it cannot be read.

#include "engine/platform/Image.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_set>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: picture-check FILE.png [MIN_COLOURS]\n";
        return 2;
    }
    const std::size_t minimum = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 8;
    std::string error;
    const sf::Image image = sf::ReadImage(argv[1], error);
    if (image.empty())
    {
        std::cerr << "picture-check: " << error << "\n";
        return 2;
    }
    std::unordered_set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        colours.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    std::cout << argv[1] << ": " << image.width << "x" << image.height << ", " << colours.size() << " colours\n";
    return colours.size() >= minimum ? 0 : 1;
}
