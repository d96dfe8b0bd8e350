#pragma once
// "TERMO DE REMESSA E RESPONSABILIDADE": the term that goes with the DANFE of
// an invoice carrying agrochemical products (PRODUTO.AGROTOXICO "S"), where
// the customer acknowledges the return of the empty packaging, one row per
// such item. An invoice without them has no term.
#include "ULayoutRelatorio.h"
#include <QList>
#include <QMap>

class TConexaoBanco;

struct TLinhaTermo {
  QString embalagem, unidade;
  double plastico = 0, metal = 0, vidro = 0, contaminado = 0, naoContaminado = 0;
};

struct TTermoRemessa {
  // NUMNF, DT_EMISSAO, RAZAOSOCIAL, NOME, PESSOA_FJ, CGCCPF, INSCEST, CEP,
  // ENDERECO, FONE, CIDADE, ESTADO, TERMOAGROTOXICO, DIRETORIOXML as read.
  QMap<QString, QString> campos;
  QByteArray logotipo;
  QList<TLinhaTermo> linhas;
};

namespace danfe {

// The term's rows of the invoice (none without agrochemical products).
TTermoRemessa FLerTermoRemessa(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf,
                               const QString& serie);
// CEP as 99999-999; CPF ("F") or CNPJ ("J") masked, anything else unchanged.
QString FMascaraCepTermo(const QString& cep);
QString FMascaraDocumentoTermo(const QString& pessoa, const QString& documento);
// The design and the data the engine reads; the term must outlive the answer.
relatorio::TLayoutRelatorio FLayoutTermo();
relatorio::TDadosLayout FDadosTermo(const TTermoRemessa& termo);
// <DiretorioXML>/TERMOREMESSANF<number>.pdf
QString FArquivoPdfTermo(const QString& diretorioXml, const QString& numNf);

} // namespace danfe
