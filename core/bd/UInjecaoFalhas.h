#pragma once
// Fault injection for the tests: once armed, the statements run through
// TConexaoBanco::executar are counted and the Nth of them fails with a
// database error ("Falha injetada no comando N") before it reaches the
// engine, so that a test can see what an operation leaves behind when any one
// of its statements fails. Armed with the commits counted, each commit is one
// more step ("COMMIT") that can fail the same way: the transaction is then
// still open and its owner must roll it back. The connection calls it only in
// builds with ORV_INJECAO_FALHAS defined (the builds that carry the tests);
// elsewhere the class has no definition and nothing calls it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TConexaoBanco;

class TInjecaoFalhas {
public:
  // From now on, counts the statements of that connection (of every
  // connection when none is given), and its commits too when asked; the nth
  // of them fails. With n = 0 none fails: the statements are only counted.
  static void armar(int n, const TConexaoBanco* conexao = nullptr, bool contaConfirmacoes = false);
  // Stops counting; what was recorded stays readable until the next arming.
  static void desarmar();

  // Statements counted since the arming (the failed one included).
  static int comandos();
  // Whether the nth statement was reached and made to fail.
  static bool disparou();
  // The failed statement's SQL text and the name of its connection.
  static QString comandoFalho();
  static QString conexaoDaFalha();
  // The texts of the statements counted since an arming with n = 0.
  static QStringList textos();
  // Their parameter values, in the same order.
  static QList<QList<QVariant>> valores();
  // Commits counted since the arming, up to the failure when there was one,
  // and the databases (as the connections open them) they committed in.
  static int confirmacoes();
  static QStringList bancosConfirmados();

  // The text of the injected error.
  static QString mensagem(int n);

  // The text a commit is counted under.
  static QString textoConfirmacao();

  // Called by the connection before each statement and each commit (raises
  // the injected error when it is the one) and after each commit.
  static void antesDoComando(const TConexaoBanco* conexao, const QString& sql);
  static void antesDoComando(const TConexaoBanco* conexao, const QString& sql, const QList<QVariant>& parametros);
  static void antesDeConfirmar(const TConexaoBanco* conexao);
  static void aoConfirmar(const TConexaoBanco* conexao);
};
