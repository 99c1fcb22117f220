# The main window's bars and their saved layout, part of the Terminal
# program's library.
target_sources(zubterminal PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFrameBars.cpp)
