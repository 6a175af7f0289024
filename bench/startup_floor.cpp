// The floor for start-up: the same window and fonts as the game, one line of text with one
// colour emoji, one frame presented, exit.
#include <SDL.h>
#include <SDL_ttf.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Two Replies", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    TTF_Font* text = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 24);
    TTF_Font* emoji = TTF_OpenFont("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", 109);
    if (!window || !renderer || !text || !emoji) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(text, "Two Replies", SDL_Color{30, 30, 40, 255});
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(emoji, "\xF0\x9F\x98\x8A", SDL_Color{255, 255, 255, 255});
    SDL_Texture* lineTexture = SDL_CreateTextureFromSurface(renderer, line);
    SDL_Texture* glyphTexture = SDL_CreateTextureFromSurface(renderer, glyph);
    SDL_SetRenderDrawColor(renderer, 240, 240, 248, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{20, 20, line->w, line->h};
    const SDL_Rect emojiAt{24 + line->w, 20, line->h, line->h};
    SDL_RenderCopy(renderer, lineTexture, nullptr, &at);
    SDL_RenderCopy(renderer, glyphTexture, nullptr, &emojiAt);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(glyphTexture);
    SDL_DestroyTexture(lineTexture);
    SDL_FreeSurface(glyph);
    SDL_FreeSurface(line);
    TTF_CloseFont(emoji);
    TTF_CloseFont(text);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
