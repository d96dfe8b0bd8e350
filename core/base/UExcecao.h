#pragma once
// Error classes of the program. Every user-facing failure is an EErro whose
// message is the Portuguese text shown to the user; wrappers that add a prefix
// ("Falha ao ...", "Não foi possível ...") catch EErro and throw a new one.
#include <QString>
#include <QByteArray>
#include <exception>

class EErro : public std::exception {
public:
  explicit EErro(QString mensagem);
  const QString& mensagem() const noexcept { return m_mensagem; }
  const char* what() const noexcept override { return m_utf8.constData(); }
  // Name of the error's class, as shown in some messages ("Exception" family).
  virtual QString nomeClasse() const { return QStringLiteral("Exception"); }

private:
  QString m_mensagem;
  QByteArray m_utf8;
};

// A failure reported by the database engine (text as the engine gave it).
class EBancoDados : public EErro {
public:
  EBancoDados(QString mensagem, long codigoGds = 0, int sqlCode = 0)
    : EErro(std::move(mensagem)), m_gds(codigoGds), m_sqlCode(sqlCode) {}
  long codigoGds() const noexcept { return m_gds; }
  int sqlCode() const noexcept { return m_sqlCode; }
  // True when the failure means the attachment itself is gone.
  bool conexaoPerdida() const noexcept;
  QString nomeClasse() const override { return QStringLiteral("EDatabaseError"); }

private:
  long m_gds;
  int m_sqlCode;
};

// A text that is not a valid number or date.
class EConversao : public EErro {
public:
  using EErro::EErro;
  QString nomeClasse() const override { return QStringLiteral("EConvertError"); }
};
