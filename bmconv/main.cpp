#include "CommandLine.h"
#include "Converter.h"
#include "MbmError.h"

#include <iostream>
#include <new>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return Converter::run(CommandLine::parse(args), std::cout);
    } catch (const lumaplate::mbm::MbmError& e) {
        std::cout.flush();
        std::cerr << e.what() << std::endl;
        return static_cast<int>(e.kind());
    } catch (const std::bad_alloc&) {
        std::cerr << "bmconv: out of memory" << std::endl;
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "bmconv: " << e.what() << std::endl;
        return 1;
    }
}
