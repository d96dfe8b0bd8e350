#pragma once
// Fixture of the NF-e generator tests: a fresh database and a run session on
// the test's connection, branch "01" logged, with a fixed clock.
#include "UBancoTeste.h"
#include "UNotaNFeTeste.h"
#include "UServidorSmtpTeste.h"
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
  // Every test starts, and leaves, with no group or reference builder
  // registered and the processing state blank: a test that wants the whole
  // document registers it itself, and one test's builders and settings do
  // not reach the next one run in the same process.
  void SetUp() override;
  void TearDown() override;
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
  // Before and after an e-mail test: PARACAD's port row, the program's
  // connection on the test's database, no e-mail settings file, a server
  // certificate made in the folder and trusted, no pause after a send.
  TCertificadoTeste preparaEmailTeste(const QString& pastaCertificado);
  void encerraEmailTeste();
  // The e-mail settings of a sending by SMTP with STARTTLS and login to the
  // server (none: an empty server field) on the port of PARACAD.
  void configuraEmailTeste(quint16 porta, const QString& usuario, const QString& senha,
                           const QString& servidor = QStringLiteral("127.0.0.1"));
  // A contact of customer "00000001", flagged ("S") or not for the NF-e e-mail.
  void contatoClienteTeste(int codigo, const QString& email, const QString& envia);
};
