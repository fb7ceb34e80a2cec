# Installs the panel three ways: the static library as Quorlan::ImGuiPanel for applications that
# use the same Dear ImGui, its headers, and its sources for applications that compile their own
# Dear ImGui (find_package(Quorlan) then sets QUORLAN_PANEL_SOURCES).
set(panel_cmake_destination ${CMAKE_INSTALL_LIBDIR}/cmake/Quorlan)
set(panel_source_destination ${CMAKE_INSTALL_DATADIR}/quorlan/panel)
install(TARGETS QuorlanImGuiPanel EXPORT QuorlanImGuiPanelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES QuorlanPanel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quorlan)
install(FILES ${QUORLAN_PANEL_SOURCES} DESTINATION ${panel_source_destination})
install(EXPORT QuorlanImGuiPanelTargets NAMESPACE Quorlan::
  DESTINATION ${panel_cmake_destination})
install(FILES QuorlanImGuiPanel.cmake DESTINATION ${panel_cmake_destination})
