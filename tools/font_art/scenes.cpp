#include "scenes.h"

#include "style.h"

Picture make_title_picture(const Typeface &)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, TITLE_WIDTH, TITLE_HEIGHT);
    cairo_t *cr = cairo_create(s);
    cairo_pattern_t *p = vertical_gradient(0, style::MENU_SKY_TOP, TITLE_HEIGHT, style::MENU_SKY_BOTTOM);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    Picture pic = picture_from_surface(s);
    cairo_surface_destroy(s);
    return pic;
}

Picture make_ending_picture(const Typeface &)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, ENDING_WIDTH, ENDING_HEIGHT);
    cairo_t *cr = cairo_create(s);
    cairo_pattern_t *p = vertical_gradient(0, style::MENU_SKY_TOP, ENDING_HEIGHT, style::MENU_SKY_BOTTOM);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    cairo_destroy(cr);
    Picture pic = picture_from_surface(s);
    cairo_surface_destroy(s);
    return pic;
}
