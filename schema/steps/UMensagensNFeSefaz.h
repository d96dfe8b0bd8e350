#pragma once
// The friendly texts of the SEFAZ rejections of NF-e and NFC-e
// (MENSAGENSNFE, TIPO "SEFAZ"), rewritten as a whole set. Schema-error rows
// (TIPO "XSD") are never touched.
#include <QString>
#include <QStringList>

class TUtilsAtualizaBD;

extern const QString kPassoMensagemNFe;

// Writes the 84 rejection texts; with `apagaAntes` every SEFAZ row is
// deleted first. Run by two steps of the newer list.
void PAtualizaMensagensNFe(TUtilsAtualizaBD& motor, const QString& nome, bool grava, bool apagaAntes);
// The step "ATUALIZA MENSAGEM NFE" as the list calls it (delete first).
void PAtualizaMensagemNFePasso(TUtilsAtualizaBD& motor, const QString& nome, bool grava);
// The codes of the set, in the order they are written.
QStringList FCodigosMensagensSefaz();
