#pragma once
// The CT-e reader of a chosen file, after the file was checked against the
// schema files configured for its layout version: PARACTE.PORTALFISCAL (the
// schemas' namespace), the CONFCTEIMPORTACAO row of the file's version (one
// set for the database, found by its version alone) and its
// CONFCTEIMPORTACAOXSD files, loaded from its folder in ascending ORDEM.
//
// Every refusal raises EErro with the message the entry window shows:
// "Nenhum arquivo informado para importação!", "Arquivo inválido para
// importação!\r...", the load's own reason (the file cannot be read as a
// processed CT-e), "O
// sistema não está configurado para importar CT-e na versão " ..., "Erro ao
// carregar os XSD's:\r" + cause + "\r...", "Erro ao carregar o XML. " + the
// validator's reason (a file that fails its schemas is refused), "A
// importação de CT-e trabalha apenas com XML versão 2.00, versão 3.00 e
// versão 4.00!", and the refusal of a document that is not authorised
// (protCTe/infProt/cStat other than 100) or whose protocol names another key
// than infCte's Id.
//
// Neither the file nor the schemas are read from the network; a schema may
// include or import only files inside its configured folder.
#include "fiscal/cte/UClassImportaCTe.h"
#include <memory>

class TConexaoBanco;

class TImportaCTeFactory {
public:
  // `arquivo` is the file's name, `pasta` its folder (with or without the
  // closing separator). `filial` is the logged branch (the settings are one
  // set for the database, so it does not choose the row).
  std::unique_ptr<TClassImportaCTe> FCriaImportaCTe(TConexaoBanco* conexao, const QString& arquivo,
                                                    const QString& pasta, const QString& filial);

private:
  // The file as loaded through the 2.00 classes to read its version; kept
  // until the next call or the factory's end.
  std::shared_ptr<cteProc200Xsd::TXMLCteProc> m_raiz;
};
