/* The plain C way to convert a stream of Celsius values, the yardstick for quindrel-convert:
 * fgets, strtold, long double arithmetic and printf("%.15Lg"), one line at a time. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    static char line[1 << 16];
    while (fgets(line, sizeof line, stdin) != NULL) {
        line[strcspn(line, "\n")] = '\0';
        if (line[0] == '\0') {
            putchar('\n');
            continue;
        }
        char* end = NULL;
        const long double celsius = strtold(line, &end);
        if (end == line || *end != '\0') {
            printf("error: '%s' is not a valid floating point value.\n", line);
            continue;
        }
        printf("%.15Lg\n", celsius * 9 / 5 + 32);
    }
    return 0;
}
