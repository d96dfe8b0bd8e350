#pragma once
// Fixture of the NF-e generator tests: a fresh database and a run session on
// the test's connection, branch "01" logged, with a fixed clock.
#include "UBancoTeste.h"
#include "UNotaNFeTeste.h"
#include "fiscal/nfe/UClassGerarXmlNfe.h"
#include <functional>

namespace teste {
// The bytes of a file of the test data (path relative to its folder); a test failure when it cannot be read.
QByteArray nfeDadoTeste(const QString& relativo);
// Validates a document against a schema of the test data's NF-e package
// (the NF-e 4.00 one unless named); the messages in `erros`.
bool nfeValidaNoEsquema(xmlDocPtr doc, QString* erros, const QString& esquema = QStringLiteral("nfe_v4.00.xsd"));
// The message of the error a call fails with ("?" for an empty one; empty
// when it does not fail).
QString nfeFalha(const std::function<void()>& f);
// Whether an element holds no element, with its text then.
bool nfeFolha(xmlNodePtr elemento, QString* texto);
// The first child element of that name (null when none).
xmlNodePtr nfeFilho(xmlNodePtr pai, const char* nome);
// A group as one line: "name=text" leaves and "name[...]" groups, blank-separated.
QString nfeLinha(xmlNodePtr grupo);
// An empty document, NFe with its namespace and infNFe, where a group builder writes.
struct TDocNFeVazio {
  xmlDocPtr doc = nullptr;
  xmlNodePtr inf = nullptr;
  TDocNFeVazio();
  ~TDocNFeVazio();
  TDocNFeVazio(const TDocNFeVazio&) = delete;
  TDocNFeVazio& operator=(const TDocNFeVazio&) = delete;
};
} // namespace teste

class TesteNFe : public TesteComBanco {
protected:
  TSessaoNFe sessao(const QDateTime& agora = QDateTime(QDate(2018, 9, 25), QTime(12, 0)))
  {
    TSessaoNFe s;
    s.conexao = conexao();
    s.codEmpresaLogada = QStringLiteral("01");
    s.versaoAplicacao = QStringLiteral("ORV 1.0");
    s.relogio = [agora] { return agora; };
    return s;
  }
  // Writes a row with the values bound.
  void inserir(const QString& tabela, const QList<QPair<QString, QVariant>>& valores);
};
