#pragma once

#include "core/lang/texts/required_text.h"

// Messages, box captions and the parts of dialogs that several windows share.
#define KWY_TEXTS(T)                                                                               \
  T(NewName, 500, "")          /* proposed for a new fleet or vehicle */                           \
  T(UntitledStem, 501, "")     /* followed by two digits and ".kwy" */                             \
  T(NewDocumentInfo, 505, "s") /* the window title */                                              \
  T(DocumentFilter, 510, "")                                                                       \
  T(AnyFileFilter, 511, "")                                                                        \
  T(UfgFilter, 512, "")                                                                            \
  T(LanguageFilter, 513, "")                                                                       \
  T(InputCancel, 521, "")                                                                          \
  T(Close, 522, "")                                                                                \
  T(ZoomOfOtherVehicle, 530, "ii") /* after FileError: the stored length, the vehicle's */         \
  T(OpenElsewhere, 531, "s")       /* the document's name; a Yes/No question before a Save As */   \
  T(InformationCaption, 540, "")                                                                   \
  T(DeleteCaption, 541, "")                                                                        \
  T(QuestionCaption, 542, "")                                                                      \
  T(WarningCaption, 543, "")                                                                       \
  T(ErrorCaption, 544, "")                                                                         \
  T(SaveModified, 545, "s") /* the file name */                                                    \
  T(NewFleetCaption, 546, "")                                                                      \
  T(FleetNamePrompt, 547, "")                                                                      \
  T(EmptyFleetName, 548, "")                                                                       \
  T(DeleteFleet, 549, "")                                                                          \
  T(RenameFleetCaption, 550, "")                                                                   \
  T(NewVehicleCaption, 551, "")                                                                    \
  T(VehicleNamePrompt, 552, "")                                                                    \
  T(EmptyVehicleName, 553, "")                                                                     \
  T(DeleteVehicle, 554, "")                                                                        \
  T(FileError, 555, "s") /* the path */                                                            \
  T(NoSelection, 556, "")                                                                          \
  T(FleetCountMismatch, 557, "")                                                                   \
  T(SteamPlacementHint, 558, "")                                                                   \
  T(SteamPlacementRetry, 559, "")                                                                  \
  T(SteamLengthCaption, 560, "")                                                                   \
  T(SteamLengthPrompt, 561, "i")  /* the largest length */                                         \
  T(SteamLengthRefused, 562, "i") /* the largest length */                                         \
  T(SteamBeyondLength, 563, "")                                                                    \
  T(ShortenSteam, 564, "")                                                                         \
  T(NotAnInstallation, 565, "s") /* the folder */                                                  \
  T(NoLanguageEntry, 566, "")                                                                      \
  T(CannotLoadLanguage, 567, "s") /* the file name */                                              \
  T(CreateZoom2, 568, "")                                                                          \
  T(RemoveZoom, 569, "")                                                                           \
  T(CreateZoom4, 570, "")                                                                          \
  T(NormalLayerOnly, 573, "")                                                                      \
  T(LanguageFolderOnly, 574, "s")   /* the folder */                                               \
  T(SheetFilter, 575, "")           /* the view sheets of the editor's Export and Import */        \
  T(SheetPictureSize, 576, "siiii") /* path, width, height, the sheet's width, height */           \
  /* path, the layer it was made from and its four sizes, the layer shown and its four */          \
  T(SheetDescriptionSizes, 577, "ssiiiisiiii")                                                     \
  T(SheetVersion, 578, "si")                   /* path, version */                                 \
  T(SheetNoDescription, 579, "s")              /* path */                                          \
  /* path, x, y, the view, the cell there, the colour found: red, green, blue, alpha */           \
  T(SheetTypeOutside, 580, "siisiiiiii")                                                           \
  T(SheetPartialAlpha, 581, "sii")             /* path, x, y; a Yes/No question */                 \
  T(SheetExported, 582, "s")                   /* the status after Export Views: the picture */    \
  T(SheetImported, 583, "s")                   /* the status after Import Views: the picture */    \
  T(Locked, 584, "i")                          /* the other program's process id */                \
  T(DiskFull, 585, "")                                                                             \
  T(ReadOnlyFileSystem, 586, "")                                                                   \
  T(LinkLoop, 587, "")                                                                             \
  T(NoFreeName, 588, "")                                                                           \
  T(ReplaceReadOnly, 589, "s")                 /* path; a Yes/No question before a save */         \
  /* the reasons shown after FileError, one per FileProblem */                                     \
  T(NoSuchFile, 590, "")                                                                           \
  T(PermissionDenied, 591, "")                                                                     \
  T(IsFolder, 592, "")                                                                             \
  T(WrongSignature, 593, "")                                                                       \
  T(DamagedAt, 594, "i") /* the byte offset */                                                     \
  T(OutOfMemory, 595, "")                                                                          \
  T(SystemError, 596, "")                                                                          \
  T(NotRegularFile, 597, "")                                                                       \
  T(TooLarge, 598, "")                                                                             \
  T(ReadOnly, 599, "")                                                                             \
  /* files from other programs */                                                                  \
  T(UnusableName, 664, "s")      /* the name as given, bytes not text as \xNN */                   \
  T(ChangedOnDisk, 665, "s")     /* the changed file; a Yes/No question: Yes reloads */            \
  T(ChangedBeforeSave, 666, "s") /* the same before a save; Yes/No/Cancel: No saves over it */

namespace kwy::texts::message {
// The letters give only kinds, so values of one kind are told apart by order alone.
// SheetPictureSize takes the path, the width and height found, then the width and height of the
// sheet; SheetDescriptionSizes takes the path, five sizes found, then five expected. Of the
// reasons from 590 to 599, DamagedAt alone takes an argument, the byte offset, so code that picks
// a reason has to treat it apart. Remarks inside the list must be block comments: a line comment
// would run on through the backslash and swallow the entries after it.
KWY_TEXTS(KWY_TEXT_NAME)
inline constexpr RequiredText Catalogue[] = {KWY_TEXTS(KWY_TEXT_ENTRY)};
} // namespace kwy::texts::message

#undef KWY_TEXTS
