// Reads a view sheet's description with the sprite sheet parsers of two
// game libraries, as their loaders do, and prints each frame they made, one
// per line: "PARSER NAME X Y WIDTH HEIGHT". Run by sheet_parsers_test.cpp:
//
//   node sheet_parsers.mjs NODE_MODULES NAME.json
//
// Both libraries are written for a browser; the few browser names they ask
// for while they load stand in here, as no picture is drawn.
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [modules, descriptionPath] = process.argv.slice(2);
const require = createRequire(path.join(modules, 'package.json'));
const description = JSON.parse(fs.readFileSync(descriptionPath, 'utf8'));
const { w: width, h: height } = description.meta.size;

globalThis.navigator ??= { userAgent: 'node' };
globalThis.window ??= globalThis;
for (const name of ['HTMLCanvasElement', 'HTMLVideoElement', 'HTMLImageElement'])
  globalThis[name] ??= class {};

// pixi.js: a Spritesheet over a texture of the picture's size.
const PIXI = require('pixi.js');
const sheet = new PIXI.Spritesheet(
  new PIXI.Texture({ source: new PIXI.TextureSource({ width, height }) }), description);
await sheet.parse();
for (const [name, texture] of Object.entries(sheet.textures)) {
  const f = texture.frame;
  console.log(`pixi ${name} ${f.x} ${f.y} ${f.width} ${f.height}`);
}

// Phaser: the atlas parser its texture manager picks for the form of
// "frames", over a texture of the picture's size. Its package exports only
// the built bundle, so the parser's own files are taken from its sources.
const textures = path.join(modules, 'phaser', 'src', 'textures');
const Texture = require(path.join(textures, 'Texture.js'));
const Parsers = require(path.join(textures, 'parsers', 'index.js'));
const manager = { game: { renderer: null, config: { antialias: false } } };
const atlas = new Texture(manager, 'sheet', [{ width, height }]);
(Array.isArray(description.frames) ? Parsers.JSONArray : Parsers.JSONHash)(atlas, 0, description);
for (const name of atlas.getFrameNames()) {
  const f = atlas.get(name);
  console.log(`phaser ${name} ${f.cutX} ${f.cutY} ${f.cutWidth} ${f.cutHeight}`);
}
