/*
 * %cursor%
 */
#ifndef NAME_H
#define NAME_H

#endif
