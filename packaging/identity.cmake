# The program's identity as the desktop knows it, shared by the install rules and their tests.

# One name ties the menu entry, its icon, the AppStream metadata and the running windows together.
set(GRAFIKI_APP_ID "bg.grafiki.grafiki" CACHE STRING "Desktop application ID (reverse DNS)")
set(GRAFIKI_EXECUTABLE grafiki)
# The PNG sizes of the icon under the hicolor theme.
set(GRAFIKI_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(GRAFIKI_DESKTOP_FILE ${PROJECT_BINARY_DIR}/packaging/${GRAFIKI_APP_ID}.desktop)
set(GRAFIKI_METAINFO_FILE ${PROJECT_BINARY_DIR}/packaging/${GRAFIKI_APP_ID}.metainfo.xml)
